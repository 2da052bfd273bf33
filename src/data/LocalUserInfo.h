#pragma once
// The top-level object of the stored player record. Members are written in declaration order;
// an absent optional member is not written. Dates use QCore::DateTime's ISO 8601 form.
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "core/DateTime.h"

class RecordJson;

class LocalUserInfo {
  public:
    std::optional<std::string> BindID;  // never set by this game; kept when present
    QCore::DateTime RegisterTime;
    QCore::DateTime LoginTime;
    QCore::DateTime SendCloudTime;
    int LoginCount = 0;
    int LoginDayNum = 0;
    std::optional<std::string> RoleName;
    std::optional<std::string> AvatarURL;  // never set by this game; kept when present
    std::optional<std::string> Extra;      // the component map's JSON text
    int DiamondValue = 0;

    nlohmann::ordered_json ToJson() const;
    // A member that cannot be read keeps its default and is noted in `in`. A negative balance
    // reads as 0 (logged as a warning).
    static LocalUserInfo FromJson(RecordJson& in);
};
