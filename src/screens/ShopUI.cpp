/*
 * Lists the goods table as rows, leaves buying to the tapped row and refreshes rows when purchase
 * or advert answers arrive as events. The window keeps no row state of its own: it collects the
 * row items from the list whenever it has to pass on a language change, an advert refresh or a
 * frame update. Whenever row texts may have changed, the title font sizes are evened out again.
 */
#include "screens/ShopUI.h"

#include <algorithm>
#include <map>

#include "core/QEventMgr.h"
#include "core/QLocalization.h"
#include "data/NetEvent.h"
#include "data/NetMessageBase.h"
#include "data/S2CBuyGameResponse.h"
#include "gui/Button.h"
#include "gui/List.h"
#include "gui/Text.h"
#include "tables/DataCache.h"
#include "tables/GoodsType.h"

void ShopUI::OnInit() {
    UIWindow::OnInit();
    titleText = GetTextField("txt_title");
    closeBtn = AddButtonEvent("btn_close", [this] { closeUI(); });
    list = GetList("list");
    goodsList = Table::DataCache::GetTable<Table::TableGoods>();
    if (!list)
        return;
    list->itemRenderer = [this](int index, gui::Node* item) { RenderListItem(index, item); };
    // Goods and renderer have to be in place before the count is set, because the list builds its
    // rows from them.
    list->SetNumItems(static_cast<int>(goodsList.size()));
    list->onClickItem.Add([this](gui::Node* item) { OnBuyClick(item); });
}

void ShopUI::OnShown() {
    if (titleText)
        titleText->SetText(QCore::QLocalization::I().Local("03_shop_buy01"));
    AddCustomEvent(NetEvent::NetBuyGoods,
                   QCore::QEventCallback1::Bind(this, &ShopUI::RefreshGoods));
    AddCustomEvent(NetEvent::NetAddAD, QCore::QEventCallback1::Bind(this, &ShopUI::RefreshAD));
    // Gives the rows their texts in the current language and evens out the titles at each showing.
    OnLanguageChange();
}

void ShopUI::OnHideEnd() {
    // Ends the listening begun in OnShown, so a hidden window does not react to answers.
    QCore::QEventMgr::I().removeEvent(this);
}

void ShopUI::RenderListItem(int index, gui::Node* item) {
    auto* goodsItem = dynamic_cast<BtnItem*>(item);
    if (goodsItem && index >= 0 && index < static_cast<int>(goodsList.size()))
        goodsItem->SetDefaultValue(goodsList[index]);
}

std::vector<BtnItem*> ShopUI::Items() const {
    std::vector<BtnItem*> items;
    if (!list)
        return items;
    for (gui::Node* child : list->children())
        if (auto* item = dynamic_cast<BtnItem*>(child))
            items.push_back(item);
    return items;
}

void ShopUI::OnBuyClick(gui::Node* item) {
    auto* goodsItem = dynamic_cast<BtnItem*>(item);
    if (goodsItem && goodsItem->CheckAllowBuy())
        goodsItem->Buy();
}

void ShopUI::RefreshGoods(const std::any& data) {
    // A failed answer, or one without goods, leaves the rows as they are.
    auto rep = NetMessageBase::FromPayload<S2CBuyGameResponse>(data);
    if (!rep || rep->result != 0 || !rep->goods)
        return;
    const int id = rep->goods->ProductId;
    const std::vector<BtnItem*> items = Items();
    // The position among the items serves as the index into goodsList. This holds only while the
    // list's children are one BtnItem per goods row, in table order.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i]->curGoods && items[i]->curGoods->ProductId == id)
            RenderListItem(static_cast<int>(i), items[i]);
    ShareTitleSizes();
}

void ShopUI::ShareTitleSizes() {
    const std::vector<BtnItem*> items = Items();
    // Rows come in two kinds: diamonds (title over amount and price) and the other articles.
    auto kind = [](const BtnItem* item) {
        return item->curGoods &&
               item->curGoods->GoodsType == static_cast<int>(Table::GoodsType::Diamond);
    };
    std::map<bool, float> smallest;
    for (BtnItem* item : items) {
        if (!item->title)
            continue;
        // Back to the full size before measuring. Otherwise a title shrunk for a long text would
        // be measured from its reduced size and could not grow again for a shorter one.
        item->title->SetFontSize(item->titleSize);
        const float size = item->title->fittedFontSize();
        const bool k = kind(item);
        smallest[k] = smallest.contains(k) ? std::min(smallest[k], size) : size;
    }
    // A second pass, since the minimum is known only after every title is measured. Diamond titles
    // fitting at 30, 24 and 28 all get 24, while the other articles keep their own minimum.
    for (BtnItem* item : items)
        if (item->title)
            item->title->SetFontSize(smallest[kind(item)]);
}

void ShopUI::RefreshAD(const std::any&) {
    for (BtnItem* item : Items()) item->RefreshAD();
}

void ShopUI::OnLanguageChange() {
    UIWindow::OnLanguageChange();
    if (titleText)
        titleText->SetText(QCore::QLocalization::I().Local("03_shop_buy01"));
    // The rows change their texts first, because the shared sizes are measured from them.
    for (BtnItem* item : Items()) item->OnLanguageChange();
    ShareTitleSizes();
}

void ShopUI::Update(float dt, float now, int frame) {
    for (BtnItem* item : Items()) item->Update(dt, now, frame);
}
