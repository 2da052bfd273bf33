/*
 * Extends the base response with the guide step, which travels as its integer value.
 */
#include "data/S2CGuideResponse.h"

#include <nlohmann/json.hpp>

#include "core/JsonField.h"

nlohmann::ordered_json S2CGuideResponse::ToJsonObject() const {
    auto j = NetMessageBase::ToJsonObject();
    j["step"] = static_cast<int>(step);
    return j;
}

void S2CGuideResponse::ReadJson(const nlohmann::json& obj) {
    NetMessageBase::ReadJson(obj);
    // Seeded with the current step, which therefore survives if nothing is read.
    int value = static_cast<int>(step);
    QCore::JsonField::Read(obj, "step", value);
    step = static_cast<GuideType>(value);
}
