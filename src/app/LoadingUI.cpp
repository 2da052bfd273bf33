/*
 * Carries start-up from the first shown frame to the main screen, driven by the window's per-frame
 * update. Update acts on three of the steps; in the waiting step it does nothing but move the bar,
 * until LoadingMgr's callback sets the next one. The bar is worked out apart from the steps, from
 * LoadingMgr's own counters.
 */
#include "app/LoadingUI.h"

#include <algorithm>

#include "app/LoadingMgr.h"
#include "app/scene/GameMgr.h"
#include "core/QLocalization.h"
#include "core/QLog.h"
#include "engine/Due.h"
#include "gui/ProgressBar.h"
#include "gui/Text.h"
#include "sdk/PaySDK.h"
#include "sdk/SDKMgr.h"
#include "ui/UIManager.h"

namespace {

// How fast the bar closes in on its target (share of the gap per second).
constexpr float kProgressEase = 6;
// The bar shows a little from the start, so the screen never looks stuck at zero.
constexpr float kProgressStart = 0.12f;

}  // namespace

void LoadingUI::OnInit() {
    UIWindow::OnInit();
    SDKMgr::I().InitSDK();
    playInAni = GetTransition("t0");
    _progress = GetProgressBar("progress");
    if (_progress)
        _progress->SetMax(1);
    if (gui::Text* tip = GetTextField("txt_tip"))
        tip->SetText(QCore::QLocalization::I().Local("04_loading_tip"));
}

void LoadingUI::OnShown() {
    _loadingType = LoadingType::Login;
    _step = LoadingStep::StartLoadSource;
    _shownProgress = kProgressStart;
}

void LoadingUI::Update(float dt, float now, int frame) {
    UIWindow::Update(dt, now, frame);
    engine::Due::NextFrame();  // the loading runs frame by frame
    UpdateProgress(dt);
    switch (_step) {
        case LoadingStep::StartLoadSource:
            QCore::QLog::Log("LoadingUI: 开始加载资源");
            // Set before the call, because StartMainLoad answers at once when the load has already
            // run: the callback's StartLogin would otherwise be overwritten and the window would
            // wait for good.
            _step = LoadingStep::WaitingLoadResource;
            LoadingMgr::I().StartMainLoad([this](bool complete) { LoadingCallBack(complete); });
            break;
        case LoadingStep::StartLogin:
            QCore::QLog::Log("LoadingUI: 开始执行登录");
            _step = LoadingStep::AllEnd;
            break;
        case LoadingStep::AllEnd:
            OnAllEnd();
            break;
        default:
            break;
    }
}

void LoadingUI::LoadingCallBack(bool /*complete*/) {
    QCore::QLog::Log("LoadingUI: 加载资源结束");
    _step = LoadingStep::StartLogin;
}

void LoadingUI::OnAllEnd() {
    QCore::QLog::Log("LoadingUI: 加载流程完成");
    // Leaves AllEnd first, so the next update does not start the hand-over again while the
    // transition plays.
    _step = LoadingStep::None;
    auto finish = [this](const std::any&) {
        CloseSelf();
        StartGame();
        UIManager::I().ShowUI(UIId::Main);
    };
    DoPlayIn(finish);
}

void LoadingUI::StartGame() {
    GameMgr::I().InitGameScene();
    PaySDK::I().Init();
}

void LoadingUI::UpdateProgress(float dt) {
    if (!_progress)
        return;
    const auto& mgr = LoadingMgr::I();
    const float done = mgr.mainLoaded() ? 1.0f
                                        : static_cast<float>(mgr.finishedSteps()) /
                                              static_cast<float>(LoadingMgr::StepCount);
    // With one of two steps done the target is 0.5; before that the floor of 0.12 holds.
    const float target = std::max(kProgressStart, done);
    // At dt 1/60 the bar covers a tenth of the gap. The cap at 1 stops a long frame from
    // overshooting: dt 0.5 would otherwise give a factor of 3.
    _shownProgress += (target - _shownProgress) * std::min(1.0f, dt * kProgressEase);
    _progress->SetValue(_shownProgress);
}
