/*
 * Drives the window system: start-up loading, the per-frame loop, the back key and the shortcuts
 * that raise the common pop-up. Init must run before the first UILoop, which uses ClickLayer
 * unchecked. The shortcuts each build a PopInfo and pass it to ShowPop, which queues it for the
 * next loop through the base class. The back key and the loop share touchExit and exitTimer, which
 * together form the quit window on the main screen.
 */
#include "ui/UIManager.h"

#include "core/QEventMgr.h"
#include "core/QLocalization.h"
#include "core/QLog.h"
#include "engine/Device.h"
#include "engine/Due.h"
#include "gui/Button.h"
#include "gui/Package.h"
#include "tables/GameCfg.h"
#include "ui/GameEvent.h"
#include "ui/KITEConfig.h"
#include "ui/PopUI.h"
#include "ui/UIToast.h"

namespace {

std::string Local(const std::string& key) {
    return QCore::QLocalization::I().Local(key);
}

}  // namespace

void UIManager::Init() {
    if (!ClickLayer)
        ClickLayer = UITouchTop::Create();
    auto& events = QCore::QEventMgr::I();
    events.addEvent(GameEvent::LanguageChange, this,
                    QCore::QEventCallback1::Bind(this, &UIManager::OnLanguageChange));
    events.addEvent(OnTouchBackEvent, this,
                    QCore::QEventCallback1::Bind(this, &UIManager::OnTouchBack));
}

void UIManager::InitLoadingUI() {
    for (const auto& row : KITEConfig::LoadingCfgs)
        RegisterUI(row.id, row.type, row.packageName, row.uiName, row.win(), false);
    // Only the loading rows are registered at this point in start-up, so only their packages load
    // here.
    LoadPackages(RegisteredPackagePaths());
}

engine::Routine UIManager::InitOtherAssets() {
    // The toolkit draws every text with its own font chain; it takes no fonts by
    // alias.
    for (const auto& font : KITEConfig::AllFonts)
        QCore::QLog::LogError("font {0} ({1}) not registered: no font aliases", font.alias,
                              font.fileName);
    co_await engine::NextFrame{};

    for (const auto& row : KITEConfig::AllUIWindows)
        RegisterUI(row.id, row.type, row.packageName, row.uiName, row.win(), row.blur);
    co_await engine::NextFrame{};

    for (const auto& comp : KITEConfig::AllUIComps) gui::Package::SetExtension(comp.url, comp.type);
    for (const auto& bind : KITEConfig::AssetBinders) bind();
    co_await engine::NextFrame{};

    LoadPackages(KITEConfig::PrePackages);
    LoadPackages(KITEConfig::ExtraPackage);
    // The loading packages come up again in this list; AddPackage leaves them as they are.
    LoadPackages(RegisteredPackagePaths());
    co_await engine::NextFrame{};

    // An id with no registered window is logged by GetUI and skipped.
    for (UIId id : KITEConfig::PreloadUI)
        if (UIWindow* win = GetUI(id))
            win->Preload();
    co_await engine::NextFrame{};

    gui::Button::SetGlobalClickSound(KITEConfig::BtnSoundUrl.empty() ? KITEConfig::SOUND_BUTTON
                                                                     : KITEConfig::BtnSoundUrl);
}

void UIManager::LoadPackages(const std::vector<std::string>& paths) {
    for (const auto& path : paths) {
        // The try sits inside the loop, so one package that fails is logged and the rest still
        // load.
        try {
            gui::Package::AddPackage(path);  // a loaded package is kept as it is
        } catch (const std::exception& e) {
            QCore::QLog::LogError("cant load package {0}: {1}", path, e.what());
        }
    }
}

void UIManager::UILoop(float dt, float now, int frame) {
    ClickLayer->Update();
    UpdateShownUIs(dt, now, frame);
    // Hides run before shows because ShowUIImmediatly drops a request for a window that is still
    // shown. Hides queued while showing wait for the next loop.
    ApplyCloseWins();
    ApplyReadyWins();
    UpdateExitTimer(dt);
}

void UIManager::UpdateExitTimer(float dt) {
    if (!touchExit)
        return;
    // With 0.25 left and a dt of 0.25 the timer reaches 0 and the quit window closes, so the next
    // press starts over with the toast.
    exitTimer -= dt;
    if (exitTimer <= 0.0f)
        touchExit = false;
    else
        engine::Due::In(exitTimer);
}

// Only the topmost window is asked. If it is neither Normal nor Pop, the key does nothing, even
// with a Normal window below it. Main goes to the quit steps without its TouchBack being asked.
void UIManager::OnTouchBack(const std::any&) {
    UIWindow* top = GetTopShownUI();
    if (!top)
        return;
    if (top->uiType() == UIType::Normal) {
        if (top->uiId() == UIId::Main)
            OnTouchBackOnMain();
        else if (top->TouchBack())
            HistoryReturn();
    } else if (top->uiType() == UIType::Pop && top->TouchBack()) {
        top->CloseSelf();
    }
}

void UIManager::OnTouchBackOnMain() {
    if (!touchExit) {
        touchExit = true;
        exitTimer = static_cast<float>(Table::GameCfg::ExitClickTime);
        UIToast::Show(Local("Exit_Game_tip"));
    } else if (exitTimer > 0.0f) {
        engine::Device::Quit();
    }
}

void UIManager::OnLanguageChange(const std::any&) {
    // Walks a copy, so a window that leaves _shownUIs during its refresh does not break the loop.
    // Hidden windows are not told.
    for (const auto& [id, win] : std::vector(_shownUIs)) win->OnLanguageChange();
}

void UIManager::ShowTip(const std::string& tip, int diamond, UICallBack callback) {
    PopInfo info;
    // A diamond of 5 gives rewardTip with 5; 0 or -3 gives a plain tip with 0.
    info.state = diamond <= 0 ? PopState::tip : PopState::rewardTip;
    info.diamond = diamond > 0 ? diamond : 0;
    // Tested before the move below, after which callback's content is no longer reliable.
    if (callback)
        info.param = std::any(true);
    info.callback = std::move(callback);
    info.title = Local(tip);
    // Keeps the untranslated key, because PopUI::ToneOf compares keys and not the shown text.
    info.key = tip;
    ShowPop(std::move(info));
}

void UIManager::ShowConfirm(const std::string& tip, UICallBack callback, std::any param) {
    PopInfo info;
    info.state = PopState::confirm;
    info.title = Local(tip);
    info.key = tip;
    info.param = std::move(param);
    info.callback = std::move(callback);
    ShowPop(std::move(info));
}

void UIManager::ShowTip2(const std::string& tip) {
    PopInfo info;
    info.state = PopState::wait;
    info.title = Local(tip);
    info.key = tip;
    // No callback is set, so the end of the timeline only closes the window.
    ShowPop(std::move(info));
}

void UIManager::ShowLikeTip(const std::string& tip, int diamond, UICallBack callback) {
    PopInfo info;
    // Uses the diamond page whatever the amount, so a diamond of 0 shows as 0, unlike in ShowTip.
    info.state = PopState::rewardTip;
    info.diamond = diamond;
    if (callback)
        info.param = std::any(true);
    info.callback = std::move(callback);
    info.title = Local(tip);
    info.key = tip;
    ShowPop(std::move(info));
}

void UIManager::ShowInvalidParamTip() {
    ShowTip(Local("InvalidValue"));
}

void UIManager::ShowPop(PopInfo info) {
    // A tap through the timed message may raise a pop-up: the message gives way to it.
    if (const auto* shown = dynamic_cast<const PopUI*>(GetShownUI(UIId::Pop));
        shown && shown->showingToast())
        HideUI(UIId::Pop);
    // Must follow HideUI: hiding a shown window also withdraws a waiting show of the same id, so
    // the reverse order would discard this request.
    ShowUI(UIId::Pop, std::any(std::move(info)));
}

void UIManager::Reset() {
    // Runs first because windows set PreHideId as they hide; the values below would otherwise be
    // overwritten. The registry is emptied too, so windows must be registered again before they
    // can show.
    ClearAll();
    exitTimer = 0.0f;
    touchExit = false;
    PopCount = 0;
    PreHideId = UIId::None;
}
