/*
 * Converts the top-level record object to ordered JSON and back under the same member names.
 * Reading goes member by member through RecordJson, so a bad field leaves the others intact.
 */
#include "data/LocalUserInfo.h"

#include <nlohmann/json.hpp>

#include "data/RecordJson.h"
#include "engine/Log.h"

nlohmann::ordered_json LocalUserInfo::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    if (BindID)
        j["BindID"] = *BindID;
    j["RegisterTime"] = RegisterTime.ToIso8601();
    j["LoginTime"] = LoginTime.ToIso8601();
    j["SendCloudTime"] = SendCloudTime.ToIso8601();
    j["LoginCount"] = LoginCount;
    j["LoginDayNum"] = LoginDayNum;
    if (RoleName)
        j["RoleName"] = *RoleName;
    if (AvatarURL)
        j["AvatarURL"] = *AvatarURL;
    // Written as a string, so the component map ends up as JSON text within JSON.
    // LocalUser::toJson refreshes it first; until then it can lag behind the components.
    if (Extra)
        j["Extra"] = *Extra;
    j["DiamondValue"] = DiamondValue;
    return j;
}

LocalUserInfo LocalUserInfo::FromJson(RecordJson& in) {
    LocalUserInfo info;
    in.Read("BindID", info.BindID);
    in.Read("RegisterTime", info.RegisterTime);
    in.Read("LoginTime", info.LoginTime);
    in.Read("SendCloudTime", info.SendCloudTime);
    in.Read("LoginCount", info.LoginCount);
    in.Read("LoginDayNum", info.LoginDayNum);
    in.Read("RoleName", info.RoleName);
    in.Read("AvatarURL", info.AvatarURL);
    in.Read("Extra", info.Extra);
    in.Read("DiamondValue", info.DiamondValue);
    // A stored -5 becomes 0 here. This is logged but not noted in `in`, so it does not by itself
    // list the record as unreadable.
    if (info.DiamondValue < 0) {
        engine::Log::Write(engine::LogLevel::Warning, "LocalData: the stored diamond balance " +
                                                          std::to_string(info.DiamondValue) +
                                                          " is negative; it reads as 0");
        info.DiamondValue = 0;
    }
    return info;
}
