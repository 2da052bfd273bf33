#pragma once
// The shop (UIId::ShopUI, a Pop window; package "03_shop", component "ShopUI"): one BtnItem per
// row of the goods table, in table order. Opened from the main screen's diamond counter, the
// settings button and the level progress when diamonds are short.
//
// While shown it listens for "NetBuyGoods" (a successful answer renders the bought item again,
// so an owned no-ads item turns grey) and "NetAddAD" (every video item restarts its countdown),
// and updates every item once a frame so that countdowns run and end without reopening.
#include <any>
#include <vector>

#include "screens/BtnItem.h"
#include "tables/TableGoods.h"
#include "ui/UIWindow.h"

class ShopUI : public UIWindow {
  public:
    void RenderListItem(int index, gui::Node* item);
    void OnBuyClick(gui::Node* item);
    void RefreshGoods(const std::any& data);
    void RefreshAD(const std::any& data);
    void closeUI() { CloseSelf(); }

    // Every item of the list, in table order.
    std::vector<BtnItem*> Items() const;
    // Rows of one kind show their titles at one size: the smallest any of them needs.
    void ShareTitleSizes();

  protected:
    void OnInit() override;
    void OnShown() override;
    void OnHideEnd() override;
    void OnLanguageChange() override;
    // The per-frame hook while the shop is shown: runs the items' countdowns.
    void Update(float dt, float now, int frame) override;

    gui::Text* titleText = nullptr;
    gui::Button* closeBtn = nullptr;
    gui::List* list = nullptr;
    std::vector<const Table::TableGoods*> goodsList;
};
