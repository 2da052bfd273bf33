#pragma once
// Applies bought or earned goods (auto false) or pays the month card's daily reward (auto
// true) through CompBag, and sends S2CBuyGameResponse ("NetBuyGoods").
#include "data/NetMessageBase.h"
#include "tables/TableGoods.h"

class ActionBuyGoods {
  public:
    struct MessageData : NetMessageBase {
        const Table::TableGoods* goods = nullptr;
        bool autoUse = false;
    };
    static bool TakeAction(const MessageData& msg);
};
