#pragma once
// Opens a tab or a level through CompLevel and sends S2CUnlockGameResponse ("NetUnlockGame").
#include "data/NetMessageBase.h"
#include "data/UnlockType.h"

class ActionUnlockGame {
  public:
    struct MessageData : NetMessageBase {
        UnlockType unlockType = UnlockType::Tab;
        int unlockId = 0;
        bool autoUnlock = false;
    };
    static bool TakeAction(const MessageData& msg);
};
