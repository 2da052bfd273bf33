#pragma once
// One article of the shop: the list item "btn_item" of "09_common", built as this class, that
// shows a row of the goods table and buys it by in-app purchase or after a rewarded video.
//
//   item->SetDefaultValue(goods);        // render the row (again after a buy answer)
//   if (item->CheckAllowBuy()) item->Buy();
//   item->Update(dt, now, frame);        // every frame while the shop is shown
//
// Controllers: "Status" (0 video goods, 1 purchase goods, 2 already owned) and "shop" (0 diamond
// goods, 1 other goods). Video goods are rationed: while the bag allows no video the item is grey
// and "txt_price" counts down to the bag's lastAdTime; when the countdown ends the item is
// enabled again. A grey item cannot be bought.
#include <memory>

#include "core/TimerNodeController.h"
#include "gui/Button.h"
#include "gui/Controller.h"
#include "gui/RichText.h"
#include "gui/Text.h"
#include "tables/TableGoods.h"

class BtnItem : public gui::Button {
  public:
    void ConstructFromXML() override;

    void SetDefaultValue(const Table::TableGoods* goods);
    bool CheckAllowBuy() const { return !grayed(); }
    void Buy();
    void OnVedioResult(bool earned);
    // Starts the countdown to the next allowed video when the bag allows none now.
    void StartTimer();
    void RefreshAD() { StartTimer(); }
    void Update(float dt, float now, int frame);
    // The countdown has ended: the item can be bought again.
    void RefreshItem();
    void OnLanguageChange();

    gui::Controller* statusCtr = nullptr;
    gui::Controller* shopCtr = nullptr;
    gui::Text* diamondValue = nullptr;
    gui::RichText* title = nullptr;
    float titleSize = 0;  // the package's size of the title
    gui::Text* priceText = nullptr;
    const Table::TableGoods* curGoods = nullptr;
    bool timerState = false;

  private:
    bool IsVideoGoods() const;
    // The no-ads goods that the player owns already.
    bool IsOwnedNoAd() const;
    void SetTexts();

    std::unique_ptr<QCore::TimerNodeController> _timerCtrl;
};
