#pragma once
// The window manager: owns every screen of the game. Reach it through UIManager::I().
//
//   UIManager::I().ShowUI(UIId::Game, std::any(level));      // shown at the next UILoop
//   UIManager::I().HideUI(UIId::Game);
//   UIManager::I().ShowConfirm("key", [](const std::any& p) { ... }, std::any(42));
//
// Start-up: InitLoadingUI() registers and loads the loading window; InitOtherAssets() (a
// routine over frames) registers the other windows of KITEConfig, binds the component classes
// to their package items, loads the packages and sets the button sound. UILoop() runs once per
// frame: shown windows' updates, queued hides, queued shows, the back key's exit window. Ads
// are the ad gate's (screens/AdGate).
//
// The back key ("OnTouchBack" on the event bus) returns through the history on a Normal
// window and closes a Pop window, either unless the window's TouchBack() refuses; and on the main
// screen shows "Exit_Game_tip" as a toast; a second press within GameCfg::ExitClickTime seconds
// quits through engine::Device::Quit().
#include <any>
#include <memory>
#include <string>

#include "core/QSingleton.h"
#include "engine/Routine.h"
#include "ui/PopInfo.h"
#include "ui/UIManagerBase.h"
#include "ui/UITouchTop.h"

class UIManager : public QCore::QSingleton<UIManager>, public UIManagerBase {
  public:
    // The back key's event name (posted by the device bridge).
    static inline const std::string OnTouchBackEvent = "OnTouchBack";

    // The window that hid last; set by the window base.
    UIId PreHideId = UIId::None;
    // Pop-up count that stacks Pop windows (steps of UIWindowBase::PopOrderInterval, never < 0).
    int PopCount = 0;

    void Init() override;

    void InitLoadingUI();
    engine::Routine InitOtherAssets();
    void UILoop(float dt, float now, int frame);

    void ShowUI(UIId id, std::any data = {}, UICallBack callback = {}) {
        ShowUIByID(id, std::move(data), std::move(callback));
    }
    void HideUI(UIId id) { HideUIByID(id); }
    void UIBack() { HistoryReturn(); }

    // The common pop-up. Texts are localization keys (a plain text comes back unchanged).
    // A callback without a parameter of its own receives a boxed true on confirmation.
    void ShowTip(const std::string& tip, int diamond = 0, UICallBack callback = {});
    void ShowConfirm(const std::string& tip, UICallBack callback, std::any param = {});
    void ShowTip2(const std::string& tip);  // a timed message that closes itself
    void ShowLikeTip(const std::string& tip, int diamond, UICallBack callback);
    void ShowInvalidParamTip();
    // The network-waiting window (no window is registered for it in this game).
    void ShowNetLoading() { ShowUI(UIId::NetLoading); }
    void HideNetLoading() { HideUI(UIId::NetLoading); }

    void OnTouchBack(const std::any& data);
    void OnLanguageChange(const std::any& data);

    // Hides every window at once and forgets the registry, the queues and the back key state.
    void Reset();

    float exitTimer = 0.0f;
    bool touchExit = false;
    // The click-effect layer, made when the manager is created and updated first in UILoop.
    UITouchTop* ClickLayer = nullptr;  // on the stage, which owns it

  private:
    friend class QCore::QSingleton<UIManager>;
    UIManager() = default;

    void UpdateExitTimer(float dt);
    void OnTouchBackOnMain();
    void ShowPop(PopInfo info);
    // Loads each package that is not loaded yet.
    static void LoadPackages(const std::vector<std::string>& paths);
};
