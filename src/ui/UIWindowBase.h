#pragma once
// The base of every screen and dialog: a toolkit window whose layout is the component
// `_uiName` of the package `_packageName`, shown and hidden by the UIManager.
//
// Life cycle (the manager drives it; screens override the hooks):
//   first showing    OnInit()              -- call the base first, then look up children
//   every showing    LoadExtraData() -> OnShown() -> sub-components' OnShown()
//   every frame      BaseUpdate(): sub-components' Update, Update(), UpdatePerSecond() once a
//                    second, UIAnimationEnd() in the tenth update after showing
//                    (a window's own Update tells engine::Due when it next has work: the
//                    loop sleeps while nothing is due, and the base asks for nothing)
//   hiding           event subscriptions of this window end -> OnHide() -> OnHideEnd()
// Pop windows stack: each shown Pop raises UIManager's PopCount by PopOrderInterval and is drawn
// at 200 + PopCount. Lookups of missing children, controllers or transitions log
// "[<uiName>] has no <Kind> named:[<name>]." (Child, Controller, Transition) and return null; a
// typed lookup (GetButton, GetList, ...) of a missing child or one of another kind logs the kind
// it asked for in the same form as well.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/QEventCallback.h"
#include "core/TypeName.h"
#include "gui/ChildLookup.h"
#include "gui/Window.h"
#include "ui/IUICompBase.h"
#include "ui/UICallBack.h"
#include "ui/UIId.h"
#include "ui/UIType.h"

namespace gui {
class Button;
class Image;
class List;
class Loader;
class ProgressBar;
class Shape;
class Text;
}  // namespace gui

class UIWindow;

class UIWindowBase : public gui::Window {
  public:
    static inline int PopOrderInterval = 3;

    UIWindowBase();
    ~UIWindowBase() override;

    UIId uiId() const { return _uiId; }
    UIType uiType() const { return _uiType; }
    const std::string& uiName() const { return _uiName; }
    const std::string& packageName() const { return _packageName; }

    // Hooks, in slot order, with their defaults.
    virtual bool PlayHideAnimation() { return false; }  // true: the window hides itself later
    virtual void OnLanguageChange();                    // forwards to sub-components
    virtual void OnTimeChange() {}
    virtual void ChangeLayer(const std::string& layerName);  // moves the window's nodes
    virtual void OnHideEnd() {}
    virtual void LoadExtraData() {}
    virtual void UIAnimationEnd() {}
    virtual bool TouchBack() { return true; }  // the back key may close this window
    virtual void CloseSelf();                  // asks the manager to hide this window
    virtual void OnClickRoot() {}
    virtual void Update(float dt, float now, int frame);
    virtual void UpdatePerSecond(float now);

    // The layout: named after its component, full-screen, the window's only content.
    void SetContentPane(std::unique_ptr<gui::Component> pane) override;

    // Called by the manager for every shown window, once per frame.
    void BaseUpdate(float dt, float now, int frame);

    // Lookups in the layout (the content pane).
    gui::Node* GetChild(const std::string& name);
    gui::Node* GetChildByName(const std::string& name) { return GetChild(name); }
    gui::Controller* GetController(const std::string& name);
    gui::Controller* getController(const std::string& name) { return GetController(name); }
    gui::Transition* GetTransition(const std::string& name);
    gui::Transition* getTransition(const std::string& name) { return GetTransition(name); }
    gui::Button* GetButton(const std::string& name);
    gui::Text* GetTextField(const std::string& name);
    gui::Loader* GetLoader(const std::string& name);
    gui::List* GetList(const std::string& name);
    gui::ProgressBar* GetProgressBar(const std::string& name);
    gui::Image* GetImage(const std::string& name);
    gui::Shape* GetGraph(const std::string& name);

    // GetButton, then adds the click listener. Returns the button (null when missing).
    gui::Button* AddButtonEvent(const std::string& btnName, std::function<void()> onClick);
    // Subscribes on the event bus with this window as owner; ends when the window starts to hide.
    void AddCustomEvent(const std::string& evtName, QCore::QEventCallback0 callback);
    void AddCustomEvent(const std::string& evtName, QCore::QEventCallback1 callback);

    // Plays the layout's "UIAnimate" forward / backward; func(true) when done (at once without
    // it). An empty func is skipped. A play-out whose callback waits (a window to open once
    // this one has played out) runs to its end whatever is asked meanwhile: a play asked then
    // joins it and its callback runs at that end too. So the manager's play-in as this window
    // shows, or as a dialog closes, cannot take the waiting callback away; the window the
    // callback opens plays this one in again when it closes.
    void DoPlayIn(UICallBack func);
    void DoPlayOut(UICallBack func);
    // Builds the layout and what its first drawing costs ahead of the first showing (over the
    // next two frames).
    void Preload();

    // Adds the layout's child `name` (the class's own name when empty) as a sub-component.
    template <class T>
    T* RegisterComp(const std::string& name = {});

  protected:
    friend class UIManagerBase;

    void OnInit() override;
    void OnHide() override;
    void DoShowAnimation() override;
    void DoHideAnimation() override;

    UIId _uiId = UIId::None;
    UIType _uiType = UIType::Base;
    UIId _preUiId = UIId::None;
    std::string _uiName;
    std::string _packageName;
    bool _blur = false;
    float _timer = 0.0f;
    bool _showBlur = false;
    std::vector<IUICompBase*> _comps;
    int _delayFrame = 10;
    bool _delayRet = false;
    bool _loaded = false;
    gui::Transition* playInAni = nullptr;

  private:
    template <class T>
    T* GetTyped(const std::string& name, const char* kind) {
        return gui::FindChild<T>(contentPane(), name, _uiName, kind);
    }
    void PlayInAni(bool reverse, UICallBack func);
    void PlayOutEnded();
    std::vector<UICallBack> _playOutWaiting;  // callbacks of the running play-out
    void BuildLayout();
    void AddComp(IUICompBase* comp);
};

template <class T>
T* UIWindowBase::RegisterComp(const std::string& name) {
    const std::string childName = name.empty() ? QCore::TypeName<T>() : name;
    T* comp = GetTyped<T>(childName, "IUICompBase");
    if (!comp)
        return nullptr;
    AddComp(comp);
    return comp;
}
