#pragma once
// Response of the unlock action ("NetUnlockGame"): what was asked to be opened.
#include "data/NetMessageBase.h"
#include "data/UnlockType.h"

class S2CUnlockGameResponse : public NetMessageBase {
  public:
    nlohmann::ordered_json ToJsonObject() const override;
    void ReadJson(const nlohmann::json& obj) override;

    UnlockType unlockType = UnlockType::Tab;
    int unlockId = 0;
};
