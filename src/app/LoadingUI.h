#pragma once
// The loading window (UIId::Loading, package "04_loading", component "LoadingUI"): shown by the
// main loop at start-up, it starts the platform SDKs, runs LoadingMgr's steps through a small
// step machine, and when everything is loaded plays its transition "t0", closes itself and
// opens the main screen.
//
// Steps: None -> StartLoadSource (shown) -> WaitingLoadResource (first update, loading starts)
// -> StartLogin (loading done) -> AllEnd (next update) -> None (next update: "t0" plays; when
// it completes, CloseSelf, the scene and the purchase service start, and ShowUI(UIId::Main)).
//
// Its progress bar "progress" follows the finished loading steps, eased.
#include "app/LoadingStep.h"
#include "app/LoadingType.h"
#include "ui/UIWindow.h"

class LoadingUI : public UIWindow {
  public:
    LoadingStep step() const { return _step; }
    void LoadingCallBack(bool complete);

  protected:
    void OnInit() override;
    void OnShown() override;
    void Update(float dt, float now, int frame) override;
    void OnAllEnd();

  private:
    // The game scene, then the purchase service (its credit is wired at start-up).
    static void StartGame();
    void UpdateProgress(float dt);

    LoadingType _loadingType = LoadingType::Login;
    LoadingStep _step = LoadingStep::None;
    gui::ProgressBar* _progress = nullptr;
    float _shownProgress = 0;
};
