/*
 * Keeps the registry of windows and carries out queued show and hide requests. Requests collect in
 * _readyWins and _closeWins, and the loop steps empty them, calling Hide or ShowUIImmediatly.
 * _shownUIs lists what is open, while _uihistory and _currentNormalUi track the chain of Normal
 * windows that HistoryReturn follows. The lists hold plain pointers to windows owned by the
 * registry, so the registry must outlive their entries.
 */
#include "ui/UIManagerBase.h"

#include <algorithm>

#include "core/QEventMgr.h"
#include "core/QLog.h"
#include "core/Utils.h"
#include "gui/Root.h"
#include "ui/GameEvent.h"
#include "ui/KITEConfig.h"

int UIManagerBase::GetSortOrderByType(UIType type) {
    switch (type) {
        case UIType::Base:
            return UISortOrderBase;
        case UIType::Normal:
            return UISortOrderNormal;
        case UIType::Pop:
            return UISortOrderPop;
        case UIType::Tip:
            return UISortOrderTip;
        case UIType::Top:
            return UISortOrderTop;
        case UIType::Bg:
            return UISortOrderBg;
        case UIType::Click:
            return UISortOrderClick;
    }
    // A value outside the enum sorts with the Top windows.
    return UISortOrderTop;
}

UIManagerBase::~UIManagerBase() = default;

void UIManagerBase::ShowUIByID(UIId id, std::any data, UICallBack callback) {
    if (RemoveFromReadyWin(id))
        QCore::QLog::Log(
            "ShowUI {0}: asked again before it showed; the earlier request and its "
            "callback are dropped",
            ToString(id));
    // The earlier request was removed above, so an id waits here at most once. Whether the id is
    // registered is checked only when the request is applied.
    _readyWins.push_back({id, std::move(data), std::move(callback)});
}

void UIManagerBase::HideUIByID(UIId id) {
    UIWindow* win = GetShownUI(id);
    // A window that is only queued to show is not withdrawn here, since the function returns
    // first.
    if (!win)
        return;
    if (win->_uiType == UIType::Normal) {
        _currentNormalUi = nullptr;
        // Drops this window and everything opened after it: with Main, Shop, Set in the history,
        // hiding Shop leaves Main.
        if (HistoryContains(win)) {
            PopHistoryTo(id);
            _uihistory.pop_back();
        }
    } else if (_currentNormalUi && win->IsPlayGlobalAni()) {
        // When a window with the global animation leaves, the current Normal window below plays
        // its entrance again.
        _currentNormalUi->DoPlayIn({});
    }
    // A show queued before this hide is cancelled, so to reopen a window call hide first and show
    // second.
    RemoveFromReadyWin(id);
    // The check keeps a window from being queued twice, so one loop does not hide it twice for
    // repeated requests.
    if (std::find(_closeWins.begin(), _closeWins.end(), win) == _closeWins.end())
        _closeWins.push_back(win);
}

void UIManagerBase::HistoryReturn() {
    if (!_currentNormalUi || !HistoryContains(_currentNormalUi)) {
        _uihistory.clear();
        return;
    }
    // Read before the hide, which sets _currentNormalUi to null.
    const UIId pre = _currentNormalUi->_preUiId;
    HideUIByID(_currentNormalUi->_uiId);
    // When the window was opened from Game, it is hidden and no other is queued.
    if (pre != UIId::Game)
        ShowUIByID(pre == UIId::None ? UIId::Main : pre);
}

UIWindow* UIManagerBase::GetUI(UIId id) {
    for (auto& res : _uiResMaps)
        if (res.uiId == id)
            return res.UIWindow.get();
    QCore::QLog::LogError("cant find ui {0}", ToString(id));
    return nullptr;
}

UIWindow* UIManagerBase::GetShownUI(UIId id) const {
    for (const auto& [shownId, win] : _shownUIs)
        if (shownId == id)
            return win;
    return nullptr;
}

UIWindow* UIManagerBase::GetTopShownUI() const {
    UIWindow* top = nullptr;
    int best = -1;
    for (const auto& [id, win] : _shownUIs) {
        // Example: order 100 with child index 3 gives 103 and loses to order 200 with index 1,
        // which gives 201. On a tie the window shown earlier stays the choice, and with nothing
        // shown the result is null.
        const int key = win->sortingOrder() + gui::Root::I().GetChildIndex(win);
        if (key > best) {
            best = key;
            top = win;
        }
    }
    return top;
}

void UIManagerBase::RegisterUI(UIId id, UIType type, const std::string& packageName,
                               const std::string& uiName, std::unique_ptr<UIWindow> win,
                               bool blur) {
    if (!win)
        return;
    // For an id already present, the window passed in is destroyed on return, as this function
    // owns it.
    for (const auto& res : _uiResMaps)
        if (res.uiId == id)
            return;
    win->_uiId = id;
    win->_uiType = type;
    win->_preUiId = UIId::None;
    win->_uiName = uiName;
    win->_packageName = packageName;
    win->_blur = blur;
    _uiResMaps.push_back({id, type, "kite/" + packageName, packageName, uiName,
                          gui::WindowSlot<UIWindow>(std::move(win))});
}

void UIManagerBase::HideAllUIByType(UIType type, bool clearHis) {
    if (_shownUIs.empty())
        return;
    if (type == UIType::Normal && clearHis) {
        _uihistory.clear();
        _currentNormalUi = nullptr;
    }
    // Only queues, so _shownUIs does not change during the walk. Pending shows are dropped just
    // for ids that are also shown; other waiting requests of the type remain.
    for (const auto& [id, win] : _shownUIs) {
        if (win->_uiType != type)
            continue;
        RemoveFromReadyWin(id);
        if (std::find(_closeWins.begin(), _closeWins.end(), win) == _closeWins.end())
            _closeWins.push_back(win);
    }
}

void UIManagerBase::HideAllUIByType(int typeFlags) {
    // The flags add up: 5 hides Base and Pop, 7 hides all three. The history is kept.
    if (typeFlags & 1)
        HideAllUIByType(UIType::Base, false);
    if (typeFlags & 2)
        HideAllUIByType(UIType::Normal, false);
    if (typeFlags & 4)
        HideAllUIByType(UIType::Pop, false);
}

void UIManagerBase::ChangeAllOpendUILayer(const std::string& layerName) {
    if (!gui::Root::I().HasLayer(layerName))
        return;
    for (const auto& [id, win] : std::vector(_shownUIs))
        if (win->layer() != layerName)
            win->ChangeLayer(layerName);
}

void UIManagerBase::RefreshUILayer(gui::Node* obj) {
    if (!obj)
        return;
    QCore::Utils::ChangeChildLayer(obj, QCore::Utils::GetKiteBlurState()
                                            ? KITEConfig::LayerNameUIPop
                                            : KITEConfig::LayerNameUI);
}

void UIManagerBase::RemoveUIId(UIId id) {
    auto it = std::find_if(_shownUIs.begin(), _shownUIs.end(),
                           [id](const auto& entry) { return entry.first == id; });
    if (it == _shownUIs.end())
        return;
    _shownUIs.erase(it);
    // Sent after the erase, so a listener that calls CheckUIOpen for this id gets false. An id
    // that is not shown returns earlier and posts nothing.
    QCore::QEventMgr::I().dispatchEvent(GameEvent::UIWindowClose, std::any(id));
}

// The lookup inside the loop skips a window that an earlier window's update has already removed.
void UIManagerBase::UpdateShownUIs(float dt, float now, int frame) {
    // A copy: a hide hook fired from inside an update (a toolkit callback) must
    // not upset the walk.
    for (const auto& [id, win] : std::vector(_shownUIs))
        if (GetShownUI(id) == win)
            win->BaseUpdate(dt, now, frame);
}

void UIManagerBase::ApplyCloseWins() {
    while (!_closeWins.empty()) {
        UIWindow* win = _closeWins.front();
        // Taken off the queue before Hide runs, so a hide requested from a hook joins the queue
        // and is handled in this same walk.
        _closeWins.pop_front();
        win->Hide();
    }
}

void UIManagerBase::ApplyReadyWins() {
    // Taken from the front, so requests appended by a window's show hooks are
    // shown in this same walk and requests withdrawn during it (hide-all of a
    // type) are skipped.
    while (!_readyWins.empty()) {
        // Moved out and erased before showing, because the show can add or remove entries in
        // _readyWins and would invalidate a reference into it.
        UIReadyWin ready = std::move(_readyWins.front());
        _readyWins.erase(_readyWins.begin());
        ShowUIImmediatly(ready.uiId, std::move(ready.openParam), std::move(ready.callback));
    }
}

void UIManagerBase::ShowUIImmediatly(UIId id, std::any data, UICallBack callback) {
    UIWindow* win = GetUI(id);
    if (!win)
        return;
    if (GetShownUI(id) || win->isShowing()) {
        QCore::QLog::Log("ShowUI {0}: already shown; the request and its callback are dropped",
                         ToString(id));
        return;
    }
    // A new Normal window replaces the open Normal and Pop windows, and a Base window replaces
    // Base, Normal and Pop. These calls only queue, and this loop's hides are already done, so the
    // old windows leave at the next loop. They must come before the new window enters _shownUIs,
    // or it would be queued for closing as well.
    if (win->_uiType == UIType::Normal && _currentNormalUi) {
        HideAllUIByType(UIType::Normal, false);
        HideAllUIByType(UIType::Pop, false);
    } else if (win->_uiType == UIType::Base) {
        HideAllUIByType(7);
    }
    _shownUIs.emplace_back(id, win);
    RefreshUIHistory(win);
    // Callback and data are set before Show, because a window reads _initParam when it is shown,
    // as PopUI::OnShown does.
    win->_callBack = std::move(callback);
    win->_initParam = std::move(data);
    win->Show();
    if (win->IsPlayGlobalAni())
        win->DoPlayIn({});
    QCore::QEventMgr::I().dispatchEvent(GameEvent::UIWindowOpen, std::any(id));
}

void UIManagerBase::RefreshUIHistory(UIWindow* ui) {
    if (ui->_uiType != UIType::Normal)
        return;
    // Returning to a window already in the history drops those above it and keeps its old
    // _preUiId: showing Main with Main, Shop, Set stacked leaves Main alone.
    if (HistoryContains(ui))
        PopHistoryTo(ui->_uiId);
    if (_uihistory.empty() || _uihistory.back()->_uiId != ui->_uiId) {
        // A new entry remembers the window it replaces. If that one was already hidden through
        // HideUIByID, this is None, and HistoryReturn then goes to Main.
        ui->_preUiId = _currentNormalUi ? _currentNormalUi->_uiId : UIId::None;
        _uihistory.push_back(ui);
    }
    _currentNormalUi = ui;
}

bool UIManagerBase::RemoveFromReadyWin(UIId id) {
    auto it = std::find_if(_readyWins.begin(), _readyWins.end(),
                           [id](const UIReadyWin& r) { return r.uiId == id; });
    if (it == _readyWins.end())
        return false;
    _readyWins.erase(it);
    return true;
}

std::vector<std::string> UIManagerBase::RegisteredPackagePaths() const {
    std::vector<std::string> paths;
    // Windows that share a package produce the same path more than once.
    for (const auto& res : _uiResMaps) paths.push_back(res.packagePath);
    return paths;
}

void UIManagerBase::ClearAll() {
    // Nobody waits for an answer any more: hide without calling back.
    for (const auto& [id, win] : std::vector(_shownUIs)) {
        // Cleared before the hide. The walk uses a copy because hiding can remove entries through
        // RemoveUIId.
        win->_callBack = nullptr;
        win->HideImmediately();
    }
    // Cleared after the hides, so requests made by hide hooks are discarded too. The registry goes
    // last because the other lists point to windows it owns.
    _shownUIs.clear();
    _closeWins.clear();
    _readyWins.clear();
    _uihistory.clear();
    _currentNormalUi = nullptr;
    _uiResMaps.clear();
}

bool UIManagerBase::HistoryContains(const UIWindow* ui) const {
    return std::find(_uihistory.begin(), _uihistory.end(), ui) != _uihistory.end();
}

// Leaves the id on top. If it is absent the whole history is emptied, so callers check
// HistoryContains first.
void UIManagerBase::PopHistoryTo(UIId id) {
    while (!_uihistory.empty() && _uihistory.back()->_uiId != id) _uihistory.pop_back();
}
