#pragma once
// Moves the guide past a step through CompGuide and sends S2CGuideResponse under "NetAddAD".
#include "data/GuideType.h"
#include "data/NetMessageBase.h"

class ActionGuide {
  public:
    struct MessageData : NetMessageBase {
        GuideType type = GuideType::MainStep;
    };
    static bool TakeAction(const MessageData& msg);
};
