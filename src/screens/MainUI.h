#pragma once
// The main screen (UIId::Main, Normal, component "MainUI" of "01_main"): the player's diamonds,
// the row of tabs and the levels of the selected tab as thumbnails in their lock states. A tap
// on an open level opens the game screen with the level's record as init parameter; a locked
// level offers its unlock (in turn, for diamonds, by a rewarded video); a locked tab offers to
// open it by a video once the tab before it is cleared. It also runs the first-visit guide with
// its welcome diamonds and offers the month card (or its daily reward) each time it is shown.
//
// Windows the screen opens itself (game, shop, month card, and the settings block's shop and
// language) go through ShowUI: the screen plays its content out, then the window is requested. A
// dialog thus opens over the played-out screen, which the window manager plays in again when the
// dialog closes. The game scene and the purchase service are started by the app just before the
// screen first opens.
//
// The row ends with the player's own pictures ("My pictures", after the tab for tabs to come):
// level items that are always open and play like levels, with no adverts before them. Listing
// it is not remembered in the record, which stays as the shipped levels make it.
#include <any>
#include <vector>

#include "data/LevelInfo.h"
#include "screens/FirstVisitGuide.h"
#include "screens/PictureShelf.h"
#include "tables/TableLevel.h"
#include "ui/UIWindow.h"

class BtnSetting;
class LevelItem;
class TabItem;

class MainUI : public UIWindow {
  public:
    void ShowUI(UIId id, std::any data, UICallBack callback);
    // The settings button's way to open windows: `obj` is a boxed UIId.
    void ProxyAction(const std::any& obj);
    void ShopClick();
    void OnVedioResult(bool success) override;

    void UpdateTab();
    void UpdateLevelList(int tabId);
    void RenderListItem(int index, gui::Node* item);
    void RenderLevelItem(int index, gui::Node* item);
    void RefreshLock(const std::any& data);
    void CashUpdate();
    void RefreshLevelStatus();
    void RefresTabStatus();
    void OnClickItem(gui::Node* item);
    void OnGameClick(gui::Node* item);
    void ActionDiamondBack(const std::any& obj);
    void ActionBack(const std::any& obj);
    void VideoActionCallback(const std::any& obj);
    // The listed tab's theme, in the current language.
    void ShowTabName();
    // Lists the player's own pictures.
    void UpdatePictureList();
    void Update(float dt, float now, int frame) override;
    // The tab index of "My pictures" in the tab row.
    int picturesTabIndex() const { return maxTabIndex + 1; }
    bool picturesListed() const { return selectTabId == picturesTabIndex() + 1; }
    PictureShelf& pictureShelf() { return _shelf; }

    gui::Text* title = nullptr;
    gui::Text* tabName = nullptr;  // "txt_tab_name": the theme of the listed tab
    gui::Text* diamondValue = nullptr;
    gui::List* levelList = nullptr;
    gui::List* tabList = nullptr;
    int curTabId = 1;
    int maxTabIndex = 0;
    int selectTabId = 1;
    gui::Loader* shopButton = nullptr;
    // The player's live progress list (CompLevel::levelList itself, not a copy).
    std::vector<LevelInfo>* cacheList = nullptr;
    std::vector<const Table::TableLevel*> curLevels;
    BtnSetting* btnSetting = nullptr;
    bool isGuide = false;
    gui::Node* guideBg = nullptr;

  protected:
    void OnInit() override;
    void OnShown() override;
    void OnHideEnd() override;
    void OnLanguageChange() override;

  private:
    void FindChildren();
    void OpenGame(const Table::TableLevel& level);
    static const Table::TableLevel* LevelOf(const std::any& obj);
    // Selects the tab item of the listed tab again (a refused tab tap).
    void KeepTabSelection();
    void ShowGuide();

    PictureShelf _shelf;
    FirstVisitGuide _guide;
};
