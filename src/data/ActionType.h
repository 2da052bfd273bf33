#pragma once
// The actions that change the player record, run by LocalData::HandleAction.
enum class ActionType : int {
    UnlockGame = 0,  // ActionUnlockGame: UnlockType, int id, bool auto
    ClearGame = 1,   // ActionClearGame: int levelId, int time
    BuyGoods = 2,    // ActionBuyGoods: const Table::TableGoods* (a purchase or a video reward)
    UseGoods = 3,    // ActionBuyGoods: const Table::TableGoods* (the month card's daily reward)
    AddAd = 4,       // ActionAd: no arguments
    Guide = 5,       // ActionGuide: GuideType
};
