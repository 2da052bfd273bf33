#pragma once
// Records a cleared level through CompLevel (which may unlock the next level by a nested
// unlock action first) and sends S2CClearGameResponse ("NetClearGame").
#include "data/NetMessageBase.h"

class ActionClearGame {
  public:
    struct MessageData : NetMessageBase {
        int levelId = 0;
        int time = 0;
    };
    static bool TakeAction(const MessageData& msg);
};
