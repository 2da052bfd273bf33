#include "data/NetUtils.h"

#include "data/CompBag.h"
#include "data/LocalData.h"

void NetUtils::UnlockGame(UnlockType unlockType, int unlockId, bool autoUnlock) {
    LocalData::HandleAction(ActionType::UnlockGame,
                            {std::any(unlockType), std::any(unlockId), std::any(autoUnlock)});
}

void NetUtils::ClearGameLevel(int levelId, int time) {
    LocalData::HandleAction(ActionType::ClearGame, {std::any(levelId), std::any(time)});
}

void NetUtils::BuyGoods(const Table::TableGoods* goods) {
    LocalData::HandleAction(ActionType::BuyGoods, {std::any(goods)});
}

CreditResult NetUtils::CreditPurchase(const Table::TableGoods& goods,
                                      const std::string& transactionId) {
    CompBag& bag = LocalData::GetComp<CompBag>();
    const bool fresh = !bag.HasTransaction(transactionId);
    if (fresh) {
        bag.transactionIds.push_back(transactionId);  // in the same write as the credit
        BuyGoods(&goods);
    }
    if (!LocalData::FlushNow())
        return CreditResult::NotDurable;
    return fresh ? CreditResult::Credited : CreditResult::AlreadyCredited;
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
