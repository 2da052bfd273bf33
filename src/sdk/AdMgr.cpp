/*
 * Holds the video slot and the interstitial, and carries one rewarded request from the caller to
 * the close. InitAd builds the slots and listens for VideoClosed; once the network has started,
 * PreloadVideo loads the videos and Update runs their timers. ShowRewardVideo keeps the caller's
 * callback and plays a ready slot, whose close comes back as an event to _OnClosed, which starts
 * the next load and answers the callback.
 */
#include "sdk/AdMgr.h"

#include <utility>

#include "audio/BGMControllor.h"
#include "core/Payload.h"
#include "core/QEventMgr.h"
#include "core/QLog.h"
#include "engine/Device.h"
#include "engine/Due.h"
#include "sdk/AdResultInfo.h"
#include "sdk/AnalyticsSDK.h"
#include "sdk/RecordEvent.h"
#include "sdk/SDKEvent.h"
#include "sdk/SDKSettings.h"
#include "sdk/services/PlatformServices.h"
#include "tables/GameCfg.h"
#include "ui/UIManager.h"

void AdMgr::InitAd(const std::string& id) {
    if (_init)
        return;
    // Settings come first because the BaseAd constructor copies its release id from them.
    SDKSettings::Load();
    videos.clear();
    QCore::QLog::Log("初始化加载广告:" + id);
    videos.push_back(std::make_unique<MobileVideo>(id, 0));
    bInterstitialAd = std::make_unique<QInterstitialAd>();
    // The start-up answer may arrive after Reset. Comparing the captured run with _run drops it,
    // so an old answer cannot mark a newer start-up as done.
    services::PlatformServices::Ads().Initialize([this, run = _run] {
        if (run != _run)
            return;
        _adInitSuccess = true;
        PreloadVideo();
    });
    QCore::QEventMgr::I().addEvent(SDKEvent::VideoClosed, this,
                                   QCore::QEventCallback1::Bind(this, &AdMgr::_OnClosed));
    _init = true;
}

// One loaded slot outweighs any that are loading, and loading outweighs failure. Slots still at
// None, or no slots at all, also report LoadFailed, so ShowRewardVideo turns the request down.
AdLoadState AdMgr::GetVideoState() const {
    auto any = [this](AdLoadState s) {
        for (const auto& v : videos)
            if (v->State == s)
                return true;
        return false;
    };
    if (any(AdLoadState::LoadSuccess))
        return AdLoadState::LoadSuccess;
    if (any(AdLoadState::Loading))
        return AdLoadState::Loading;
    return AdLoadState::LoadFailed;
}

void AdMgr::PreloadVideo() {
    // Without force, a slot that is loaded or already loading keeps its video.
    for (const auto& v : videos) v->Load(false);
}

void AdMgr::Update() {
    if (!_adInitSuccess)
        return;
    for (const auto& v : videos) v->Update();
}

void AdMgr::ReportDue() const {
    if (!_adInitSuccess)
        return;
    for (const auto& v : videos) v->ReportDue();
}

MobileVideo* AdMgr::ReadySlot() const {
    if (!videos.empty() && videos[0]->State == AdLoadState::LoadSuccess)
        return videos[0].get();
    for (const auto& v : videos)
        if (v->State == AdLoadState::LoadSuccess)
            return v.get();
    return nullptr;
}

void AdMgr::ShowRewardVideo(VideoCallBack callBack, std::string pos) {
    if (pos.empty()) {
        pos = "none";
        if (engine::Device::isDevelopmentBuild())
            UIManager::I().ShowTip("ShowRewardVideo: pass the position of the video");
    }
    const AdLoadState state = GetVideoState();
    if (state != AdLoadState::Loading && state != AdLoadState::LoadSuccess) {
        // No video can come (the loads failed, or the network is down): the request ends now as
        // a video not watched, so the caller says so and nothing waits for an answer.
        AnalyticsSDK::I().LogAdPos(pos, "failed：" + ToString(state));
        if (callBack)
            callBack(false);
        return;
    }
    if (engine::Device::isDevelopmentBuild() && !Table::GameCfg::OpenDebugAd) {
        AnalyticsSDK::I().LogAdPos(pos, "debug");
        UIManager::I().ShowTip("InvalidValue");
        return;
    }
    // The state may be Loading here, in which case no slot is ready and the caller hears false.
    MobileVideo* slot = ReadySlot();
    if (!slot) {
        if (callBack)
            callBack(false);
        return;
    }
    AnalyticsSDK::I().LogAdPos(pos, "success");
    BGMControllor::PauseBGM(0);
    // Stored before Play, since a close that arrives during Play must already find it.
    _callback = std::move(callBack);
    slot->Play();
}

void AdMgr::_OnClosed(const std::any& data) {
    const auto* info = QCore::Payload::Of<AdResultInfo>(data, SDKEvent::VideoClosed);
    // When no result can be read from the payload, the video counts as not watched.
    const AdResultInfo result = info ? *info : AdResultInfo{false, MobileVideo::DefaultSource};
    if (result.success) {
        QCore::QLog::Log("视频广告观看成功~~~");
        AnalyticsSDK::I().LogVideoEvent(RecordEvent::VideoWatchSuccess, result.adSource);
        AnalyticsSDK::I().LogAttribution(RecordEvent::VideoWatchSuccess, {{"result", "success"}});
    } else {
        QCore::QLog::Log("视频广告观看失败~~~");
        AnalyticsSDK::I().LogVideoEvent(RecordEvent::VideoWatchFailed, result.adSource);
    }
    PreloadVideo();
    // Forgotten before it runs: a stray second close must not pay this caller again.
    if (VideoCallBack callback = std::exchange(_callback, nullptr))
        callback(result.success);
    BGMControllor::ResumeBGM();
}

void AdMgr::ShowInterstitial(UICallBack callBack) {
    if (!bInterstitialAd) {
        if (callBack)
            callBack(std::any(false));
        return;
    }
    bInterstitialAd->Show(std::move(callBack));
}

void AdMgr::Reset() {
    QCore::QEventMgr::I().removeEvent(this);
    videos.clear();
    bInterstitialAd.reset();
    _callback = nullptr;
    _init = false;
    _adInitSuccess = false;
    // Makes start-up answers requested before this point stale; see the check in InitAd.
    ++_run;
}
