#pragma once
// The window registry and the show / hide machinery under UIManager.
//
// Requests only queue: ShowUIByID fills _readyWins, HideUIByID fills _closeWins, and the
// manager's loop applies hides first, then shows. A request for a window that is shown already
// is dropped at the loop together with its data and callback (callers rely on this: while the
// common pop-up is open, further pop-up requests are lost), and so is an earlier request for the
// same window still waiting in the queue; both drops are logged. Normal windows form a history
// that HistoryReturn walks back.
#include <any>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ui/UICallBack.h"
#include "ui/UIId.h"
#include "ui/UIReadyWin.h"
#include "ui/UIRes.h"
#include "ui/UIType.h"
#include "ui/UIWindow.h"

namespace gui {
class Node;
}

class UIManagerBase {
  public:
    static constexpr int UISortOrderBg = 0;
    static constexpr int UISortOrderBase = 50;
    static constexpr int UISortOrderNormal = 100;
    static constexpr int UISortOrderPop = 200;
    static constexpr int UISortOrderTip = 300;
    static constexpr int UISortOrderTop = 400;
    static constexpr int UISortOrderClick = 500;
    static int GetSortOrderByType(UIType type);

    virtual ~UIManagerBase();

    // Queues a show request; a pending request for the same id takes the new data and callback
    // and moves to the end.
    void ShowUIByID(UIId id, std::any data = {}, UICallBack callback = {});
    // Queues the shown window for hiding; nothing when it is not shown.
    void HideUIByID(UIId id);
    // Leaves the current Normal window for the one it was opened from (never back into Game;
    // Main when there is none).
    void HistoryReturn();

    // The registered window (shown or not); logs "cant find ui <id>" when not registered.
    UIWindow* GetUI(UIId id);
    UIWindow* GetShownUI(UIId id) const;
    // The shown window drawn on top: largest sorting order plus child index on the root.
    UIWindow* GetTopShownUI() const;
    bool CheckUIOpen(UIId id) const { return GetShownUI(id) != nullptr; }
    int GetShownUICount() const { return static_cast<int>(_shownUIs.size()); }

    // Adds a registry entry owning `win`; a second registration of an id changes nothing.
    void RegisterUI(UIId id, UIType type, const std::string& packageName, const std::string& uiName,
                    std::unique_ptr<UIWindow> win, bool blur);

    // Queues every shown window of the type for hiding (and drops their pending shows).
    void HideAllUIByType(UIType type, bool clearHis);
    // Flag form: bit 1 Base, bit 2 Normal, bit 4 Pop.
    void HideAllUIByType(int typeFlags);

    // Moves every shown window that is on another render layer to `layerName`.
    void ChangeAllOpendUILayer(const std::string& layerName);
    // Moves `obj` and its children to "UIPop" while the background blur is on, else to "UI".
    void RefreshUILayer(gui::Node* obj);

    // Called by a window's hide hook: the id leaves the shown windows; posts "UIWindowClose".
    void RemoveUIId(UIId id);

  protected:
    // The loop's steps (UIManager::UILoop runs them in order with its own).
    void UpdateShownUIs(float dt, float now, int frame);
    void ApplyCloseWins();
    void ApplyReadyWins();
    void ShowUIImmediatly(UIId id, std::any data, UICallBack callback);
    void RefreshUIHistory(UIWindow* ui);
    // Withdraws a queued show request of `id`; whether there was one.
    bool RemoveFromReadyWin(UIId id);
    // Every registered package path, in registration order.
    std::vector<std::string> RegisteredPackagePaths() const;
    // Hides every shown window at once and forgets every registration (end of run, tests).
    void ClearAll();

    std::deque<UIWindow*> _closeWins;
    std::vector<UIReadyWin> _readyWins;
    std::vector<UIRes> _uiResMaps;                      // registry, in registration order
    std::vector<std::pair<UIId, UIWindow*>> _shownUIs;  // in showing order
    std::vector<UIWindow*> _uihistory;                  // stack, top at the back
    UIWindow* _currentNormalUi = nullptr;

  private:
    bool HistoryContains(const UIWindow* ui) const;
    void PopHistoryTo(UIId id);
};
