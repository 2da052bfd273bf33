#pragma once
// Response of the guide action (sent under "NetAddAD"): the guide's new next step.
#include "data/GuideType.h"
#include "data/NetMessageBase.h"

class S2CGuideResponse : public NetMessageBase {
  public:
    nlohmann::ordered_json ToJsonObject() const override;
    void ReadJson(const nlohmann::json& obj) override;

    GuideType step = GuideType::MainStep;
};
