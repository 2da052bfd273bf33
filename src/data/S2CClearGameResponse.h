#pragma once
// Response of the clear action ("NetClearGame"): the level and its play time in seconds.
#include "data/NetMessageBase.h"

class S2CClearGameResponse : public NetMessageBase {
  public:
    nlohmann::ordered_json ToJsonObject() const override;
    void ReadJson(const nlohmann::json& obj) override;

    int levelId = 0;
    int time = 0;
};
