/*
 * Runs the main screen: a row of tabs, the levels of the selected tab, and the ways into a level.
 * A tap on a level either opens the game or leads, through a question or a video where needed, to
 * an unlock request; the reply comes back as an event to RefreshLock, which updates the items. Tab
 * ids count from 1 and list indexes from 0 throughout. Other windows are opened through ShowUI,
 * which first plays this screen out.
 */
#include "screens/MainUI.h"

#include <algorithm>

#include "core/Payload.h"
#include "core/QEventMgr.h"
#include "core/QLocalization.h"
#include "data/CompBag.h"
#include "data/CompGuide.h"
#include "data/CompLevel.h"
#include "data/LocalData.h"
#include "data/NetEvent.h"
#include "data/NetUtils.h"
#include "data/S2CUnlockGameResponse.h"
#include "gui/List.h"
#include "gui/Loader.h"
#include "gui/Text.h"
#include "puzzle/PlayerPictures.h"
#include "screens/AdGate.h"
#include "screens/BtnSetting.h"
#include "screens/LevelItem.h"
#include "screens/TabItem.h"
#include "sdk/AnalyticsSDK.h"
#include "sdk/RecordEvent.h"
#include "tables/DataCache.h"
#include "tables/GameCfg.h"
#include "ui/GameEvent.h"
#include "ui/UIManager.h"

namespace {

// Takes the vector by value and returns it sorted; records with equal ids keep the order they came
// in.
std::vector<const Table::TableLevel*> SortedById(std::vector<const Table::TableLevel*> levels) {
    std::stable_sort(levels.begin(), levels.end(),
                     [](const auto* a, const auto* b) { return a->ID < b->ID; });
    return levels;
}

}  // namespace

// The order matters: the children must be found and the renderers set before UpdateTab and
// UpdateLevelList fill the lists, and the shelf is attached before the first level list is built.
void MainUI::OnInit() {
    UIWindow::OnInit();

    FindChildren();
    auto& levels = LocalData::GetComp<CompLevel>();
    curTabId = levels.curTabId;
    // Points at CompLevel's own list, so later renders read the current progress without copying
    // it again.
    cacheList = &levels.levelList;

    if (tabList)
        tabList->itemRenderer = [this](int index, gui::Node* item) { RenderListItem(index, item); };
    if (levelList)
        levelList->itemRenderer = [this](int index, gui::Node* item) {
            RenderLevelItem(index, item);
        };
    UpdateTab();
    _shelf.Attach(contentPane(), [this](int) { UpdatePictureList(); });
    // defaultSelectIndex is a list index, so 0 opens tab 1.
    UpdateLevelList(levels.defaultSelectIndex + 1);

    if (shopButton)
        shopButton->onClick.Add([this](gui::TouchEvent&) { ShopClick(); });

    // Set after the first fill; the next level item rendered takes the highlight and clears the
    // flag.
    isGuide = LocalData::GetComp<CompGuide>().CheckAllowGuide(GuideType::MainStep);
    ShowGuide();
}

void MainUI::FindChildren() {
    title = GetTextField("txt_title");
    tabName = GetTextField("txt_tab_name");
    diamondValue = GetTextField("txt_diamond");
    levelList = GetList("list_context");
    tabList = GetList("list_tab");
    shopButton = GetLoader("btn_diamond");
    btnSetting = dynamic_cast<BtnSetting*>(GetChild("btn_setting"));
    if (btnSetting)
        btnSetting->SetProxyFunc([this](const std::any& obj) { ProxyAction(obj); });
    guideBg = GetChild("guide_bg");
    _guide.Attach(guideBg, levelList);
}

// Brings everything that may have changed while the screen was hidden up to date: the diamonds,
// the pictures, the levels' states, the tabs and the texts. The listeners added here are removed
// in OnHideEnd, so each showing starts with one set of them.
void MainUI::OnShown() {
    ShowGuide();
    AnalyticsSDK::I().LogEvent(RecordEvent::MainScene);
    AddCustomEvent(NetEvent::NetUnlockGame,
                   QCore::QEventCallback1::Bind(this, &MainUI::RefreshLock));
    AddCustomEvent(GameEvent::CashUpdate, QCore::QEventCallback0::Bind(this, &MainUI::CashUpdate));
    CashUpdate();
    if (picturesListed()) {
        _shelf.Reload();  // a picture played meanwhile may be cleared now
        // Rebuilds the list right after the reload, because curLevels holds pointers into the
        // shelf's levels.
        UpdatePictureList();
    }
    RefreshLevelStatus();
    RefresTabStatus();
    OnLanguageChange();

    auto& bag = LocalData::GetComp<CompBag>();
    if (bag.ExistAllowMonth())
        ShowUI(UIId::MonthCardUI, {}, {});
    else
        bag.ExistMonthCardReward(nullptr, nullptr);
}

void MainUI::OnHideEnd() {
    QCore::QEventMgr::I().removeEvent(this);
}

void MainUI::OnLanguageChange() {
    UIWindow::OnLanguageChange();
    if (title)
        title->SetText(QCore::QLocalization::I().Local("01_main_title01"));
    ShowTabName();
}

void MainUI::ShowTabName() {
    if (tabName)
        tabName->SetText(QCore::QLocalization::I().Local(
            picturesListed() ? "01_main_tab_pictures" : "tab_name_" + std::to_string(selectTabId)));
}

void MainUI::Update(float dt, float now, int frame) {
    UIWindow::Update(dt, now, frame);
    // The shelf is stepped every frame, whichever tab is listed; the flag tells it whether the
    // pictures are showing.
    _shelf.Update(dt, levelList, picturesListed());
}

// The window is requested from the play-out's callback, after this function may have returned, so
// the data and callback are moved into the lambda, not held by reference.
void MainUI::ShowUI(UIId id, std::any data, UICallBack callback) {
    DoPlayOut([id, data = std::move(data), callback = std::move(callback)](const std::any&) {
        UIManager::I().ShowUI(id, data, callback);
    });
}

void MainUI::ProxyAction(const std::any& obj) {
    // A payload that does not yield a UIId opens nothing.
    if (const auto* id = QCore::Payload::Of<UIId>(obj, "the settings' window request"))
        ShowUI(*id, {}, {});
}

void MainUI::ShopClick() {
    ShowUI(UIId::ShopUI, {}, {});
}

// Counts one tab for each level record with Type 1 and Quantity 0, and adds two entries after
// those. Five such records give 7 items, with indexes 5 and 6 beyond the level tabs.
void MainUI::UpdateTab() {
    auto tabs = Table::DataCache::GetTableDataList<Table::TableLevel>(
        [](const Table::TableLevel& l) { return l.Type == 1 && l.Quantity == 0; });
    maxTabIndex = static_cast<int>(tabs.size());
    if (!tabList)
        return;
    tabList->SetNumItems(maxTabIndex + 2);
    // Cleared first, so that running this again does not leave two handlers answering one tap.
    tabList->onClickItem.Clear();
    tabList->onClickItem.Add([this](gui::Node* item) { OnClickItem(item); });
}

// Lists the levels of one tab and makes it the selected one. For tabId 3 the row selects index 2,
// and index 2 is also what CompLevel stores for the next start. selectTabId must be set before
// ShowTabName, which builds its text key from it.
void MainUI::UpdateLevelList(int tabId) {
    if (!levelList)
        return;
    levelList->RemoveChildrenToPool();
    selectTabId = tabId;
    if (tabList) {
        // More tabs than the row shows: the list scrolls, and the listed tab is kept in view.
        tabList->SetSelectedIndex(tabId - 1);
        tabList->ScrollToView(tabId - 1);
    }
    LocalData::GetComp<CompLevel>().UpdateSelectIndex(tabId - 1);
    ShowTabName();

    // Filled before SetNumItems, since RenderLevelItem looks each index up in curLevels.
    curLevels = SortedById(Table::DataCache::GetTableDataList<Table::TableLevel>(
        [tabId](const Table::TableLevel& l) { return l.Level == tabId; }));
    levelList->SetNumItems(static_cast<int>(curLevels.size()));
    levelList->onClickItem.Clear();
    levelList->onClickItem.Add([this](gui::Node* item) { OnGameClick(item); });
    levelList->SetScrollPos(0);
}

// Does for the player's pictures what UpdateLevelList does for a tab, with the shelf as the
// source. CompLevel's select index is not touched, so it still names the last level tab.
void MainUI::UpdatePictureList() {
    if (!levelList)
        return;
    levelList->RemoveChildrenToPool();
    selectTabId = picturesTabIndex() + 1;
    if (tabList) {
        tabList->SetSelectedIndex(picturesTabIndex());
        tabList->ScrollToView(picturesTabIndex());
    }
    ShowTabName();
    curLevels.clear();
    // Stores addresses, so the shelf's levels must stay in place until this list is built again.
    for (const Table::TableLevel& level : _shelf.Levels()) curLevels.push_back(&level);
    levelList->SetNumItems(static_cast<int>(curLevels.size()));
    levelList->onClickItem.Clear();
    levelList->onClickItem.Add([this](gui::Node* item) { OnGameClick(item); });
    levelList->SetScrollPos(0);
}

void MainUI::RenderListItem(int index, gui::Node* item) {
    auto* tab = dynamic_cast<TabItem*>(item);
    if (tab && index == picturesTabIndex())
        tab->RefreshPicturesTab();
    else if (tab)
        tab->RefreshTab(index, maxTabIndex);
}

void MainUI::RenderLevelItem(int index, gui::Node* item) {
    auto* levelItem = dynamic_cast<LevelItem*>(item);
    if (!levelItem || index < 0 || index >= static_cast<int>(curLevels.size()))
        return;
    const Table::TableLevel& level = *curLevels[index];
    const LevelInfo* cahe = nullptr;
    // A local entry for a picture's state; SetDefalutValue reads it during the call and does not
    // keep its address.
    LevelInfo picture{level.ID, _shelf.StatusOf(level.ID)};
    if (PlayerPictures::Owns(level.ID)) {
        cahe = &picture;
    } else if (cacheList) {
        // A level without an entry leaves cahe null, and the item then falls back on the record's
        // Type and Quantity.
        auto it = std::find_if(cacheList->begin(), cacheList->end(),
                               [&](const LevelInfo& info) { return info.ID == level.ID; });
        if (it != cacheList->end())
            cahe = &*it;
    }
    levelItem->SetDefalutValue(index, level, cahe);
    if (!isGuide)
        return;
    // Cleared before anything else, so one item gets the highlight and the diamonds are granted
    // once, not for each item rendered.
    isGuide = false;
    NetUtils::UpdateGuide(GuideType::MainStep);
    levelItem->PlayGuideEffect(true);
    LocalData::GetUser("").addDiamond(Table::GameCfg::NEW_ENTER_IAMOND_COUNT);
}

// Sorts a tap on the row into its cases. With curTabId 3, indexes 0 to 2 list their levels at
// once, while index 3 asks CheckOpenTab(4) whether it may be opened by a video. A tap on the tab
// already listed does nothing.
void MainUI::OnClickItem(gui::Node* item) {
    if (!tabList)
        return;
    const int i = tabList->GetChildIndex(item);
    if (i < 0 || selectTabId == i + 1)
        return;
    auto& levels = LocalData::GetComp<CompLevel>();
    // Tested before the range check, which would also catch a pictures index at or past
    // maxTabIndex.
    if (i == picturesTabIndex()) {
        UpdatePictureList();
    } else if (i >= maxTabIndex) {
        KeepTabSelection();
        UIManager::I().ShowTip2("09_common_pop09");
    } else if (i <= curTabId - 1) {
        UpdateLevelList(i + 1);
    } else if (levels.CheckOpenTab(i + 1)) {
        // The tab's levels are listed behind the question as a preview; a refusal or a failed
        // video returns to curTabId.
        UpdateLevelList(i + 1);
        UIManager::I().ShowConfirm(
            "09_common_pop04", [this](const std::any& obj) { VideoActionCallback(obj); },
            std::any(i + 1));
    } else {
        KeepTabSelection();
        UIManager::I().ShowTip("09_common_pop08");
    }
}

// Puts the highlight back on the tab whose levels are listed, after a tap that opens nothing. The
// caller must have checked tabList.
void MainUI::KeepTabSelection() {
    tabList->SetSelectedIndex(selectTabId - 1);
}

// An empty payload is a refusal. The tab number inside a filled one is not read, because
// OnVedioResult works out the next tab from CompLevel.
void MainUI::VideoActionCallback(const std::any& obj) {
    if (!obj.has_value()) {
        UpdateLevelList(curTabId);
        return;
    }
    AdGate::I().ShowVideo([this](bool earned) { OnVedioResult(earned); }, "VideoOpenTab");
}

// On success this just sends the request for the tab after the last open one: with curTabId 3 it
// asks for 4. The row and list change when the reply reaches RefreshLock.
void MainUI::OnVedioResult(bool success) {
    if (success) {
        NetUtils::UnlockGame(UnlockType::Tab, LocalData::GetComp<CompLevel>().curTabId + 1, false);
        return;
    }
    UpdateLevelList(curTabId);
    UIManager::I().ShowTip("09_common_pop06");
}

void MainUI::OnGameClick(gui::Node* item) {
    auto* levelItem = dynamic_cast<LevelItem*>(item);
    if (!levelItem || !levelItem->curInfo)
        return;
    const Table::TableLevel& level = *levelItem->curInfo;
    if (PlayerPictures::Owns(level.ID)) {
        ShowUI(UIId::Game, std::any(level), {});  // no advert before the player's own pictures
        return;
    }
    // Checked before the lock types, so a level already unlocked is not offered for sale again.
    if (LocalData::GetComp<CompLevel>().CheckLevelOpen(level)) {
        OpenGame(level);
        return;
    }
    // Boxes a pointer to const, which is exactly the type LevelOf asks for; changing one side
    // means changing the other.
    const std::any param(&level);
    if (level.Type == 2) {
        UIManager::I().ShowConfirm(
            QCore::QLocalization::I().Local("09_common_pop01", level.Quantity),
            [this](const std::any& obj) { ActionDiamondBack(obj); }, param);
    } else if (level.Type == 3) {
        UIManager::I().ShowConfirm(
            "09_common_pop02", [this](const std::any& obj) { ActionBack(obj); }, param);
    } else {
        NetUtils::UnlockGame(UnlockType::Level, level.ID, false);
    }
}

// Opens an unlocked level, after an interstitial when CompBag calls for one. The level is captured
// by value, so the advert's callback does not depend on the list item or its record.
void MainUI::OpenGame(const Table::TableLevel& level) {
    if (CompBag::ClickMainInsetAd(InsetAdPostion::Main)) {
        AdGate::I().ShowInsertAd(
            [this, level](const std::any&) { ShowUI(UIId::Game, std::any(level), {}); }, "");
        return;
    }
    if (guideBg)
        guideBg->SetVisible(false);
    ShowUI(UIId::Game, std::any(level), {});
}

// Null stands for a question answered without a level, which both callers treat as a refusal.
const Table::TableLevel* MainUI::LevelOf(const std::any& obj) {
    const auto* level = QCore::Payload::Of<const Table::TableLevel*>(
        obj, "the level's unlock question", QCore::Payload::Need::Optional);
    return level ? *level : nullptr;
}

void MainUI::ActionDiamondBack(const std::any& obj) {
    if (const Table::TableLevel* level = LevelOf(obj))
        NetUtils::UnlockGame(UnlockType::Level, level->ID, false);
    else
        UIManager::I().ShowTip("09_common_pop06");
}

void MainUI::ActionBack(const std::any& obj) {
    const Table::TableLevel* level = LevelOf(obj);
    if (!level) {
        UIManager::I().ShowTip("09_common_pop06");
        return;
    }
    // The video's callback captures just the id, so it needs neither this window nor the record
    // when it runs.
    const int id = level->ID;
    AdGate::I().ShowVideo(
        [id](bool earned) {
            if (earned)
                NetUtils::UnlockGame(UnlockType::Level, id, false);
            else
                UIManager::I().ShowTip("09_common_pop06");
        },
        "buy video");
}

// Handles the reply to every unlock request sent from this screen. One that cannot be read, or has
// a nonzero result, changes nothing. A level's reply plays the unlock on its item if that item is
// in the list; a tab's reply redraws the tab and lists its levels.
void MainUI::RefreshLock(const std::any& data) {
    auto rep = NetMessageBase::FromPayload<S2CUnlockGameResponse>(data);
    if (!rep || rep->result != 0)
        return;
    UIManager::I().ShowTip("09_common_pop05");
    if (rep->unlockType == UnlockType::Level) {
        if (!levelList)
            return;
        for (gui::Node* child : levelList->children()) {
            auto* item = dynamic_cast<LevelItem*>(child);
            if (item && item->curInfo && item->curInfo->ID == rep->unlockId)
                item->ChangeItemState(LevelStatus::UnClear, true);
        }
        return;
    }
    // Read again before the tab is redrawn and listed, so later taps compare with the new limit.
    curTabId = LocalData::GetComp<CompLevel>().curTabId;
    // unlockId counts from 1, so it is checked against 1 to numItems before 1 is taken off for the
    // index.
    if (tabList && rep->unlockId >= 1 && rep->unlockId <= tabList->numItems())
        RenderListItem(rep->unlockId - 1, tabList->GetChildAt(rep->unlockId - 1));
    UpdateLevelList(rep->unlockId);
}

void MainUI::CashUpdate() {
    if (diamondValue)
        diamondValue->SetText(std::to_string(LocalData::GetUser("").Info.DiamondValue));
}

// Renders the items in place, which keeps the scroll position that UpdateLevelList would reset.
void MainUI::RefreshLevelStatus() {
    if (!levelList)
        return;
    for (int i = 0; i < levelList->numItems(); ++i) RenderLevelItem(i, levelList->GetChildAt(i));
}

void MainUI::RefresTabStatus() {
    curTabId = LocalData::GetComp<CompLevel>().curTabId;
    if (!tabList)
        return;
    // Starts at the first tab not yet open: with curTabId 3 that is index 3, the fourth tab.
    for (int i = std::max(0, curTabId); i < tabList->numItems(); ++i)
        RenderListItem(i, tabList->GetChildAt(i));
}

void MainUI::ShowGuide() {
    if (guideBg)
        guideBg->SetVisible(isGuide);
}
