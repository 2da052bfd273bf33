/*
 * Boxes the arguments of each call and runs the matching action through LocalData::HandleAction.
 */
#include "data/NetUtils.h"

#include "data/LocalData.h"

void NetUtils::UnlockGame(UnlockType unlockType, int unlockId, bool autoUnlock) {
    // std::any_cast needs the exact type, so the enum is boxed as UnlockType and not as an int;
    // the order of the arguments matters as much.
    LocalData::HandleAction(ActionType::UnlockGame,
                            {std::any(unlockType), std::any(unlockId), std::any(autoUnlock)});
}

void NetUtils::ClearGameLevel(int levelId, int time) {
    LocalData::HandleAction(ActionType::ClearGame, {std::any(levelId), std::any(time)});
}

void NetUtils::BuyGoods(const Table::TableGoods* goods) {
    LocalData::HandleAction(ActionType::BuyGoods, {std::any(goods)});
}

void NetUtils::UseGoods(const Table::TableGoods* goods) {
    LocalData::HandleAction(ActionType::UseGoods, {std::any(goods)});
}

void NetUtils::AddAdRecord() {
    LocalData::HandleAction(ActionType::AddAd, {});
}

void NetUtils::UpdateGuide(GuideType step) {
    LocalData::HandleAction(ActionType::Guide, {std::any(step)});
}
