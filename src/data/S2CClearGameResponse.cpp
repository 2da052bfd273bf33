/*
 * Adds the level and its time to the base response in both directions, the base fields coming
 * first in the written object.
 */
#include "data/S2CClearGameResponse.h"

#include <nlohmann/json.hpp>

#include "core/JsonField.h"

nlohmann::ordered_json S2CClearGameResponse::ToJsonObject() const {
    auto j = NetMessageBase::ToJsonObject();
    j["levelId"] = levelId;
    j["time"] = time;
    return j;
}

void S2CClearGameResponse::ReadJson(const nlohmann::json& obj) {
    NetMessageBase::ReadJson(obj);
    QCore::JsonField::Read(obj, "levelId", levelId);
    QCore::JsonField::Read(obj, "time", time);
}
