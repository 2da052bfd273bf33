#pragma once
// The month card offer (UIId::MonthCardUI, a Pop window; package "03_shop", component
// "MonthCardUI"), opened by the main screen when the bag says it is due. It describes the first
// month-card row of the goods table (daily diamonds and days) and buys it through PaySDK; the
// window stays open during the purchase, whose answer the bag handles.
#include "tables/TableGoods.h"
#include "ui/UIWindow.h"

class MonthCardUI : public UIWindow {
  public:
    void BuyGoods();
    void CloseUI() { CloseSelf(); }

    const Table::TableGoods* curGoods = nullptr;

  protected:
    void OnInit() override;
    void OnShown() override;

    gui::Text* titleText = nullptr;
    gui::Text* midText = nullptr;
    gui::Text* infoText = nullptr;
    gui::Button* closeBtn = nullptr;
    gui::Button* buyBtn = nullptr;
};
