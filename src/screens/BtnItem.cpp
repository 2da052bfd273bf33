/*
 * Shows one goods row as a shop button and buys it, by rewarded video or by payment.
 * SetDefaultValue picks the controller pages and texts and, for video goods, starts a countdown
 * when the bag allows no video. While timerState is set, Update drives that countdown, and
 * RefreshItem ends it. The grey state doubles as the lock: it marks an item as owned or waiting.
 */
#include "screens/BtnItem.h"

#include "core/QLocalization.h"
#include "core/QLog.h"
#include "data/CompBag.h"
#include "data/LocalData.h"
#include "data/NetUtils.h"
#include "gui/Button.h"
#include "gui/ChildLookup.h"
#include "gui/Text.h"
#include "screens/AdGate.h"
#include "sdk/AnalyticsSDK.h"
#include "sdk/PaySDK.h"
#include "sdk/RecordEvent.h"
#include "tables/GoodsBuy.h"
#include "tables/GoodsType.h"
#include "ui/UIManager.h"

namespace {

constexpr int kPageVideo = 0, kPagePurchase = 1, kPageOwned = 2;
constexpr int kPageDiamond = 0, kPageNoAds = 1, kPageMonth = 2;

std::string Local(const std::string& key) {
    return QCore::QLocalization::I().Local(key);
}

}  // namespace

void BtnItem::ConstructFromXML() {
    gui::Button::ConstructFromXML();
    statusCtr = GetController("Status");
    shopCtr = GetController("shop");
    diamondValue = gui::FindChild<gui::Text>(this, "txt_diamond", "btn_item", "TextField");
    title = gui::FindChild<gui::RichText>(this, "title", "btn_item", "RichText");
    if (title)
        titleSize = title->fontSize();
    priceText = gui::FindChild<gui::Text>(this, "txt_price", "btn_item", "TextField");
}

bool BtnItem::IsVideoGoods() const {
    return curGoods && curGoods->BuyType == static_cast<int>(Table::GoodsBuy::WatchAd);
}

// Matches on id and type, so the same id stored under another type does not count as owned.
bool BtnItem::IsOwnedNoAd() const {
    if (!curGoods)
        return false;
    const int id = curGoods->ProductId;
    return LocalData::GetComp<CompBag>().FindData([id](const ItemInfo& i) {
        return i.id == id && i.type == Table::GoodsType::NoAd;
    }) != nullptr;
}

void BtnItem::SetDefaultValue(const Table::TableGoods* goods) {
    curGoods = goods;
    if (!goods)
        return;
    const auto type = static_cast<Table::GoodsType>(goods->GoodsType);
    // Types other than diamonds and month cards all land on the no-ads page.
    shopCtr->SetSelectedIndex(type == Table::GoodsType::Diamond     ? kPageDiamond
                              : type == Table::GoodsType::MonthCard ? kPageMonth
                                                                    : kPageNoAds);
    SetTexts();
    timerState = false;
    // Must be cleared before StartTimer below, which returns at once on a grey item; a reused item
    // may still be grey from its last row.
    SetGrayed(false);
    _timerCtrl.reset();
    if (IsVideoGoods()) {
        statusCtr->SetSelectedIndex(kPageVideo);
        _timerCtrl = std::make_unique<QCore::TimerNodeController>(
            priceText, QCore::TimerNodeEndType::DoNothing, "");
        priceText->SetVisible(false);
        StartTimer();
    } else {
        statusCtr->SetSelectedIndex(kPagePurchase);
        priceText->SetVisible(true);
        priceText->SetText(Local(goods->Unlock));
    }
    // Comes last because it overrides the purchase page and price set above.
    if (IsOwnedNoAd()) {
        priceText->SetText(Local("03_shop_buy04"));
        statusCtr->SetSelectedIndex(kPageOwned);
        SetGrayed(true);
    }
}

void BtnItem::SetTexts() {
    diamondValue->SetText(std::to_string(curGoods->Quantity));
    title->SetText(QCore::QLocalization::I().Local(curGoods->Tip, curGoods->Quantity));
}

void BtnItem::StartTimer() {
    // Grey means that a countdown already runs or the goods are owned, so a repeated RefreshAD
    // does not restart anything.
    if (!_timerCtrl || grayed())
        return;
    const CompBag& bag = LocalData::GetComp<CompBag>();
    if (bag.ExistAllowAd())
        return;
    // Counting to lastAdTime alone would free the item while today's videos are used up.
    _timerCtrl->SetEndTime(bag.NextAllowAdTime());
    timerState = true;
    SetGrayed(true);
}

void BtnItem::Update(float, float, int) {
    if (!timerState)
        return;
    _timerCtrl->Update();
    if (_timerCtrl->IsOver())
        RefreshItem();
}

void BtnItem::RefreshItem() {
    timerState = false;
    priceText->SetVisible(false);
    SetGrayed(false);
}

// Does not look at the grey state itself; callers ask CheckAllowBuy first.
void BtnItem::Buy() {
    if (!curGoods)
        return;
    if (IsVideoGoods()) {
        AdGate::I().ShowVideo([this](bool earned) { OnVedioResult(earned); }, "VideoGoods");
        return;
    }
    PaySDK::I().Pay(ChargeParam{curGoods->ProductId});
}

void BtnItem::OnVedioResult(bool earned) {
    // An unearned video only shows a tip: no goods are granted and no ad record is added.
    if (!earned) {
        UIManager::I().ShowTip("09_common_pop06");
        return;
    }
    NetUtils::BuyGoods(curGoods);
    NetUtils::AddAdRecord();
    AnalyticsSDK::I().LogEvent(RecordEvent::ADDiamondGain);
}

void BtnItem::OnLanguageChange() {
    if (!curGoods)
        return;
    // SetTexts covers quantity and title. The price text depends on the state, and a video item
    // has one to refresh only while its countdown runs.
    SetTexts();
    if (IsOwnedNoAd())
        priceText->SetText(Local("03_shop_buy04"));
    else if (!IsVideoGoods())
        // The label is set from its key: the text shown is the old language's.
        priceText->SetText(Local(curGoods->Unlock));
    else if (timerState)
        _timerCtrl->OnLanguageChange();
}
