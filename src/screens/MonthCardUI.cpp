/*
 * Fills the month card window from the goods table and starts its purchase. The buttons are wired
 * once, while the goods row is looked up again at each showing, and BuyGoods sells whichever row
 * the last showing found.
 */
#include "screens/MonthCardUI.h"

#include "core/QLocalization.h"
#include "gui/Button.h"
#include "gui/Text.h"
#include "sdk/AnalyticsSDK.h"
#include "sdk/PaySDK.h"
#include "sdk/RecordEvent.h"
#include "tables/DataCache.h"
#include "tables/GoodsType.h"

void MonthCardUI::OnInit() {
    UIWindow::OnInit();
    titleText = GetTextField("title");
    midText = GetTextField("txt_mid");
    infoText = GetTextField("txt_info");
    // Attached once here: the window object is reused for every showing.
    closeBtn = AddButtonEvent("btn_close", [this] { CloseUI(); });
    buyBtn = AddButtonEvent("btn_buy", [this] { BuyGoods(); });
}

void MonthCardUI::OnShown() {
    curGoods = Table::DataCache::GetTableData<Table::TableGoods>([](const Table::TableGoods& g) {
        return g.GoodsType == static_cast<int>(Table::GoodsType::MonthCard);
    });
    const auto& loc = QCore::QLocalization::I();
    if (titleText)
        titleText->SetText(loc.Local("03_shop_item01"));
    if (midText)
        midText->SetText(loc.Local("03_shop_item02"));
    // The effect value is passed first and the quantity second, so the localized line has to place
    // them in that order. With no row found, the line keeps the text it had.
    if (infoText && curGoods)
        infoText->SetText(loc.Local("03_shop_item03", curGoods->EffectValue, curGoods->Quantity));
    if (buyBtn)
        buyBtn->SetTitle(loc.Local("03_shop_item04"));
    AnalyticsSDK::I().LogEvent(RecordEvent::MonthCardShow);
}

void MonthCardUI::BuyGoods() {
    // Without a month card row there is nothing to sell.
    if (curGoods)
        PaySDK::I().Pay(ChargeParam{curGoods->ProductId});
}
