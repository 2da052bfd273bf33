/*
 * Writes and reads the two unlock fields beside those of the base message, with the enum carried
 * as a plain integer.
 */
#include "data/S2CUnlockGameResponse.h"

#include <nlohmann/json.hpp>

#include "core/JsonField.h"

nlohmann::ordered_json S2CUnlockGameResponse::ToJsonObject() const {
    auto j = NetMessageBase::ToJsonObject();
    j["unlockType"] = static_cast<int>(unlockType);
    j["unlockId"] = unlockId;
    return j;
}

void S2CUnlockGameResponse::ReadJson(const nlohmann::json& obj) {
    NetMessageBase::ReadJson(obj);
    // Starts from the present value, so unlockType stays as it is if Read leaves `type` untouched.
    int type = static_cast<int>(unlockType);
    QCore::JsonField::Read(obj, "unlockType", type);
    unlockType = static_cast<UnlockType>(type);
    QCore::JsonField::Read(obj, "unlockId", unlockId);
}
