/*
 * Watches the device frame by frame and passes what changed on as events, with the ad slots driven
 * from the same loop. NetState is the shared fact: PollNetwork alone updates it here, and
 * NetAvailable reads it for the ad updates and for the shop's connection. Focus and pause
 * callbacks together measure how long the app was away.
 */
#include "sdk/SDKMgr.h"

#include <fmt/format.h>

#include "core/QEventMgr.h"
#include "core/QLog.h"
#include "engine/Due.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "sdk/AdMgr.h"
#include "sdk/AnalyticsSDK.h"
#include "sdk/IAPGoods.h"
#include "sdk/SDKEvent.h"
#include "sdk/SDKSettings.h"
#include "sdk/services/AdOverlay.h"
#include "sdk/services/PlatformServices.h"
#include "sdk/services/PurchaseDialog.h"
#include "ui/UIToast.h"

using engine::NetworkReachability;

void SDKMgr::Awake() {
    QMonoSingleton::Awake();
    services::PlatformServices::SetToastPresenter(&UIToast::Show);
}

void SDKMgr::InitSDK() {
    if (_init)
        return;
    _init = true;
    // The ad unit id passed on the next line is empty until the settings are loaded.
    SDKSettings::Load();
    AdMgr::I().InitAd(SDKSettings::AndroidVideoId);
}

void SDKMgr::WatchVideo(VideoCallBack callBack, const std::string& pos) {
    AdMgr::I().ShowRewardVideo(std::move(callBack), pos);
}

void SDKMgr::WatchInsetAd(UICallBack callback, const std::string&) {
    AdMgr::I().ShowInterstitial(std::move(callback));
}

bool SDKMgr::NetAvailable() const {
    return NetState != NetworkReachability::NotReachable;
}

bool SDKMgr::IsDebug() {
    return engine::Device::isDevelopmentBuild();
}

void SDKMgr::LogPay(const IAPGoods* info) {
    if (!info)
        return;
    AnalyticsSDK::I().LogAttribution("click_buy_result",
                                     {{"productId", info->productId()},
                                      {"price", fmt::format("{}", info->price())},
                                      {"result", "success"}});
}

void SDKMgr::Update() {
    if (engine::Input::backKeyDown()) {
        // The services' own screens lie above every window and take the key first.
        if (!services::AdOverlay::TakeBackKey() && !services::PurchaseDialog::TakeBackKey())
            QCore::QEventMgr::I().dispatchEvent(SDKEvent::OnTouchBack);
        // The poll timer and the ads stand still for this one frame.
        return;
    }
    _timer += engine::Time::deltaTime();
    // The timer must exceed the interval and restarts from zero. With frames of 0.5 s it stands at
    // 2.0 after four and polls on the fifth, at 2.5; the extra 0.5 is dropped.
    if (_timer > NetPollSeconds) {
        _timer = 0;
        PollNetwork();
    }
    if (NetAvailable())
        AdMgr::I().Update();
}

void SDKMgr::ReportDue() {
    // With 1.5 s on the timer, the next poll is reported as due in 0.5 s.
    engine::Due::In(NetPollSeconds - _timer);
    if (NetAvailable())
        AdMgr::I().ReportDue();
}

void SDKMgr::PollNetwork() {
    const NetworkReachability now = engine::Device::internetReachability();
    if (now == NetState)
        return;
    // Stored before the dispatch, since the payload and the shop's RequestIAPGoods both ask
    // NetAvailable. A move from WiFi to another network counts as a change and reports true again.
    NetState = now;
    if (now == NetworkReachability::NotReachable) {
        QCore::QLog::Log("当前网络不可用");
    } else {
        QCore::QLog::Log(now == NetworkReachability::ReachableViaLocalAreaNetwork
                             ? "当前处于WiFi联网状态"
                             : "当前处于非WiFi联网状态");
        AdMgr::I().PreloadVideo();
    }
    QCore::QEventMgr::I().dispatchEvent(SDKEvent::OnNetChanged, std::any(NetAvailable()));
}

void SDKMgr::OnApplicationFocus(bool hasFocus) {
    // Only the step from focused to unfocused counts, so a repeated call cannot move the start
    // time.
    if (!hasFocus && isFocus) {
        QCore::QLog::Log(" ******************** 应用从前台切换到后台！！暂停游戏");
        EnterBackgroudTime = QCore::DateTime::Now();
        QCore::QEventMgr::I().dispatchEvent(SDKEvent::OnAppPause);
    }
    isFocus = hasFocus;
}

void SDKMgr::OnApplicationPause(bool paused) {
    if (!paused && isPause) {
        QCore::QLog::Log(" ******************** 应用从后台切换到前台！！继续游戏");
        // Measured from the moment focus was lost, not from the start of the pause: lost at
        // 10:00:00 and resumed at 10:01:30 gives 90.
        const double seconds = (QCore::DateTime::Now() - EnterBackgroudTime).TotalSeconds();
        QCore::QEventMgr::I().dispatchEvent(SDKEvent::OnAppResume, std::any(seconds));
    }
    isPause = paused;
}

// Starts from a running, focused app, so no earlier pause is reported as a resume.
void SDKMgr::OnEnable() {
    isPause = false;
    isFocus = true;
}
