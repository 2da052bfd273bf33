#pragma once
// Records a taken video reward through CompBag and sends a plain success ("NetAddAD").
#include "data/NetMessageBase.h"

class ActionAd {
  public:
    struct MessageData : NetMessageBase {};
    static bool TakeAction(const MessageData& msg);
};
