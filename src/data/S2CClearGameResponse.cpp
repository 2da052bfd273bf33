#include "data/S2CClearGameResponse.h"

#include "data/RecordJson.h"

nlohmann::ordered_json S2CClearGameResponse::ToJsonObject() const {
    auto j = NetMessageBase::ToJsonObject();
    j["levelId"] = levelId;
    j["time"] = time;
    return j;
}

void S2CClearGameResponse::ReadJson(const nlohmann::json& obj) {
    NetMessageBase::ReadJson(obj);
    RecordJson::Read(obj, "levelId", levelId);
    RecordJson::Read(obj, "time", time);
}
