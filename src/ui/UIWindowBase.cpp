/*
 * Takes a window from its layout to its hiding. OnInit builds the layout, unless Preload has done
 * so, and looks up the in-animation; DoShowAnimation stacks a pop-up, runs the hooks and turns the
 * blur on; BaseUpdate then drives the sub-components and the timers. DoHideAnimation undoes the
 * stacking, and OnHide reports to the manager and resets the counters for the next showing. The
 * manager's PopCount is shared between windows, so each raise on showing needs its matching drop
 * on hiding.
 */
#include "ui/UIWindowBase.h"

#include <utility>

#include "core/QEventMgr.h"
#include "core/QLog.h"
#include "core/Utils.h"
#include "engine/Due.h"
#include "gui/Button.h"
#include "gui/Image.h"
#include "gui/List.h"
#include "gui/Loader.h"
#include "gui/Package.h"
#include "gui/ProgressBar.h"
#include "gui/Root.h"
#include "gui/Shape.h"
#include "gui/Text.h"
#include "gui/Timers.h"
#include "ui/UIManager.h"

UIWindowBase::UIWindowBase() = default;

UIWindowBase::~UIWindowBase() {
    // The event bus knows the window by its pointer, so a window destroyed without having been
    // hidden must leave it here.
    QCore::QEventMgr::I().removeEvent(this);
}

void UIWindowBase::OnLanguageChange() {
    for (IUICompBase* comp : _comps) comp->OnLanguageChange();
}

void UIWindowBase::ChangeLayer(const std::string& layerName) {
    QCore::Utils::ChangeChildLayer(this, layerName);
}

void UIWindowBase::CloseSelf() {
    UIManager::I().HideUIByID(_uiId);
}

void UIWindowBase::Update(float, float, int) {}

void UIWindowBase::UpdatePerSecond(float) {}

void UIWindowBase::BaseUpdate(float dt, float now, int frame) {
    for (IUICompBase* comp : _comps) comp->Update(dt, now, frame);
    Update(dt, now, frame);
    _timer += dt;
    if (_timer >= 1.0f) {
        // Starts again from zero and drops the excess: with dt = 0.4 the sum reaches 1.2 in the
        // third update, and the extra 0.2 is not carried over.
        _timer = 0.0f;
        UpdatePerSecond(now);
    }
    // The counter falls only while _delayRet is false, from 10 to 0 in ten updates. Setting the
    // flag stops the count and also the request for another frame below.
    if (!_delayRet && --_delayFrame <= 0) {
        _delayRet = true;
        UIAnimationEnd();
    }
    if (!_delayRet)
        engine::Due::NextFrame();
}

gui::Node* UIWindowBase::GetChild(const std::string& name) {
    return GetTyped<gui::Node>(name, gui::ChildKind);
}

gui::Controller* UIWindowBase::GetController(const std::string& name) {
    gui::Controller* ctrl = contentPane() ? contentPane()->GetController(name) : nullptr;
    if (!ctrl)
        gui::LogMissingChild(_uiName, "Controller", name);
    return ctrl;
}

gui::Transition* UIWindowBase::GetTransition(const std::string& name) {
    gui::Transition* trans = contentPane() ? contentPane()->GetTransition(name) : nullptr;
    if (!trans)
        gui::LogMissingChild(_uiName, "Transition", name);
    return trans;
}

gui::Button* UIWindowBase::GetButton(const std::string& name) {
    return GetTyped<gui::Button>(name, "Button");
}

gui::Text* UIWindowBase::GetTextField(const std::string& name) {
    return GetTyped<gui::Text>(name, "TextField");
}

gui::Loader* UIWindowBase::GetLoader(const std::string& name) {
    return GetTyped<gui::Loader>(name, "Loader");
}

gui::List* UIWindowBase::GetList(const std::string& name) {
    return GetTyped<gui::List>(name, "List");
}

gui::ProgressBar* UIWindowBase::GetProgressBar(const std::string& name) {
    return GetTyped<gui::ProgressBar>(name, "ProgressBar");
}

gui::Image* UIWindowBase::GetImage(const std::string& name) {
    return GetTyped<gui::Image>(name, "Image");
}

gui::Shape* UIWindowBase::GetGraph(const std::string& name) {
    return GetTyped<gui::Shape>(name, "Graph");
}

gui::Button* UIWindowBase::AddButtonEvent(const std::string& btnName,
                                          std::function<void()> onClick) {
    gui::Button* btn = GetButton(btnName);
    if (btn && onClick)
        btn->AddClickListener(std::move(onClick));
    return btn;
}

void UIWindowBase::AddCustomEvent(const std::string& evtName, QCore::QEventCallback0 callback) {
    QCore::QEventMgr::I().addEvent(evtName, this, std::move(callback));
}

void UIWindowBase::AddCustomEvent(const std::string& evtName, QCore::QEventCallback1 callback) {
    QCore::QEventMgr::I().addEvent(evtName, this, std::move(callback));
}

void UIWindowBase::DoPlayIn(UICallBack func) {
    PlayInAni(false, std::move(func));
}

void UIWindowBase::DoPlayOut(UICallBack func) {
    PlayInAni(true, std::move(func));
}

void UIWindowBase::PlayInAni(bool reverse, UICallBack func) {
    if (!_playOutWaiting.empty()) {
        if (func)
            _playOutWaiting.push_back(std::move(func));
        return;
    }
    if (!playInAni) {
        if (func)
            func(std::any(true));
        return;
    }
    if (reverse && func) {
        // Kept in the list and not in the closure, so that later plays can join. A list that is
        // not empty is also the sign that a play-out with a waiting callback is running.
        _playOutWaiting.push_back(std::move(func));
        playInAni->PlayReverse([this] { PlayOutEnded(); });
        return;
    }
    auto done = [fn = std::move(func)] {
        if (fn)
            fn(std::any(true));
    };
    // A play-out without a callback comes this way. It leaves the list empty, so a later play may
    // replace it.
    if (reverse)
        playInAni->PlayReverse(done);
    else
        playInAni->Play(done);
}

void UIWindowBase::PlayOutEnded() {
    // The list is emptied before the first callback runs, so a callback that plays this window
    // again starts a new play instead of adding to the list being walked.
    for (UICallBack& fn : std::exchange(_playOutWaiting, {})) fn(std::any(true));
}

void UIWindowBase::Preload() {
    if (_loaded)
        return;
    // Set before the work is done, so a second call in the meantime queues nothing. If OnInit
    // builds the layout first, the queued BuildLayout finds the pane and returns.
    _loaded = true;
    // Built in the toolkit's next update, off the caller's frame, and its drawing in the one after.
    gui::Timers::CallLater(0.0f, [this] {
        BuildLayout();
        gui::Timers::CallLater(0.0f, [this] { gui::Root::I().DrawAhead(*this); });
    });
}

void UIWindowBase::BuildLayout() {
    if (contentPane())
        return;
    auto pane = gui::Package::CreateComponent(_packageName, _uiName);
    if (!pane) {
        QCore::QLog::LogError("[{0}] has no layout {1} in package {2}.", _uiName, _uiName,
                              _packageName);
        return;
    }
    SetContentPane(std::move(pane));
}

void UIWindowBase::SetContentPane(std::unique_ptr<gui::Component> pane) {
    if (pane.get() == contentPane())
        return;
    // Taken before the move below, which leaves `pane` empty.
    gui::Component* added = pane.get();
    gui::Window::SetContentPane(std::move(pane));
    if (!added)
        return;
    SetName(added->name());
    MakeFullScreen();
    added->MakeFullScreen();
}

void UIWindowBase::OnInit() {
    SetSortingOrder(UIManagerBase::GetSortOrderByType(_uiType));
    BuildLayout();
    SetModal(false);
    // Derived windows register their sub-components after this call, so a repeated OnInit must
    // start from an empty list or they would be listed twice.
    _comps.clear();
    // Stays null when the layout has no such transition; PlayInAni then calls its callback at
    // once.
    playInAni = GetTransition("UIAnimate");
}

void UIWindowBase::DoShowAnimation() {
    if (_uiType == UIType::Pop) {
        // Raised before it is used: with the interval of 3 and no other pop-up open, the first one
        // is drawn 3 above UISortOrderPop and the next one 6 above.
        UIManager::I().PopCount += PopOrderInterval;
        SetSortingOrder(UIManagerBase::UISortOrderPop + UIManager::I().PopCount);
    }
    LoadExtraData();
    OnShown();
    for (IUICompBase* comp : _comps) comp->OnShown();
    _showBlur = true;
    QCore::Utils::KiteBlurBg(this, true);
    UIManager::I().RefreshUILayer(this);
}

void UIWindowBase::DoHideAnimation() {
    if (_uiType == UIType::Pop)
        UIManager::I().PopCount = std::max(0, UIManager::I().PopCount - PopOrderInterval);
    // Comes before the hide animation, so no event reaches a window that is on its way out.
    QCore::QEventMgr::I().removeEvent(this);
    if (!PlayHideAnimation())
        HideImmediately();
}

void UIWindowBase::OnHide() {
    UIManager::I().RemoveUIId(_uiId);
    UIManager::I().PreHideId = _uiId;
    for (IUICompBase* comp : _comps) comp->OnHide();
    OnHideEnd();
    // Reset on hiding, so that the next showing counts its ten updates from the start.
    _delayFrame = 10;
    _timer = 0.0f;
    _delayRet = false;
    // Only a window that turned the blur on turns it off. Open windows return to the "UI" layer
    // once no blur is left.
    if (_showBlur) {
        QCore::Utils::KiteBlurBg(this, false);
        if (!QCore::Utils::GetKiteBlurState())
            UIManager::I().ChangeAllOpendUILayer("UI");
    }
    _showBlur = false;
}

void UIWindowBase::AddComp(IUICompBase* comp) {
    // The cast gives null for a window that does not derive from UIWindow. The sub-component is
    // initialised before it is listed, so the loops over _comps meet only initialised ones.
    comp->OnInit(dynamic_cast<UIWindow*>(this));
    _comps.push_back(comp);
}
