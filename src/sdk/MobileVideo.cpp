/*
 * Runs one ad object at a time through load, show and close, driven by two sources: the network's
 * handlers, set in Attach, and the timers that Update advances. Both meet in State, needRetry and
 * _showing, which decide which checks run. Each new load makes a new ad object. A showing can end
 * by event or by time limit, and both ways pass through HandleClosed so that it is reported once.
 */
#include "sdk/MobileVideo.h"

#include "core/QEventMgr.h"
#include "core/QLog.h"
#include "engine/Due.h"
#include "engine/Time.h"
#include "sdk/AdResultInfo.h"
#include "sdk/AnalyticsSDK.h"
#include "sdk/RecordEvent.h"
#include "sdk/SDKEvent.h"
#include "sdk/SDKSettings.h"
#include "sdk/services/PlatformServices.h"
#include "tables/GameCfg.h"

namespace {

// The part after the last "." of an adapter class name ("defaultAd" when there is none).
std::string ShortSource(const std::string& adapterClass) {
    if (adapterClass.empty())
        return MobileVideo::DefaultSource;
    const size_t dot = adapterClass.rfind('.');
    return dot == std::string::npos ? adapterClass : adapterClass.substr(dot + 1);
}

void Dispatch(const std::string& name) {
    QCore::QEventMgr::I().dispatchEvent(name);
}

}  // namespace

// The unit is fixed here, so switching OpenDebugAd later does not change this slot.
MobileVideo::MobileVideo(const std::string& id, int index)
    : Index(index),
      successTime(QCore::DateTime::Now()),
      _id(Table::GameCfg::OpenDebugAd ? services::AdNetwork::TestRewardedUnitId : id) {}

MobileVideo::~MobileVideo() = default;

void MobileVideo::Load(bool force) {
    if (!force && _video && _video->IsLoaded()) {
        State = AdLoadState::LoadSuccess;
        return;
    }
    // Holds even with force: a running load is not replaced.
    if (State == AdLoadState::Loading)
        return;
    // State is set and the handlers attached before LoadAd, so an answer given during that call is
    // neither missed nor overwritten.
    State = AdLoadState::Loading;
    _video = services::PlatformServices::Ads().CreateRewardedAd(_id);
    Attach();
    _video->LoadAd(services::AdRequest{SDKSettings::TestDeviceIds});
    Dispatch(SDKEvent::VideoLoading);
    AnalyticsSDK::I().LogEvent(RecordEvent::VideoRequest);
    _overTime = false;
    _loadTimer = 0;
}

void MobileVideo::Attach() {
    _video->OnAdLoaded = [this] { HandleLoaded(); };
    _video->OnAdFailedToLoad = [this](const std::string& m) { HandleFailedToLoad(m); };
    _video->OnAdOpening = [this] {
        AnalyticsSDK::I().LogVideoEvent(RecordEvent::VideoShow, adSource);
    };
    // Only noted here; the close passes it on.
    _video->OnUserEarnedReward = [this] { _rewardSuccess = true; };
    _video->OnAdClosed = [this] { HandleClosed(_rewardSuccess); };
    _video->OnAdFailedToShow = [this](const std::string&) { HandleClosed(false); };
}

void MobileVideo::HandleLoaded() {
    successTime = QCore::DateTime::Now();
    curRetryCount = 0;
    State = AdLoadState::LoadSuccess;
    adSource = ShortSource(_video->MediationAdapterClassName());
    Dispatch(SDKEvent::VideoLoadSuccess);
    AnalyticsSDK::I().LogVideoEvent(RecordEvent::VideoLoadSuccess, adSource);
}

void MobileVideo::HandleFailedToLoad(const std::string& message) {
    State = AdLoadState::LoadFailed;
    Dispatch(SDKEvent::VideoLoadFailed);
    AnalyticsSDK::I().LogVideoFailed(RecordEvent::VideoLoadFailed, message);
    // Five failures in a row raise the count from 0 to 5 and each book a retry; the sixth books
    // none. A successful load sets the count back to 0.
    if (curRetryCount < MaxReloadCount) {
        needRetry = true;
        ++curRetryCount;
    }
}

void MobileVideo::HandleClosed(bool success) {
    if (!_showing)
        return;  // a close after the showing was given up
    // Cleared before the event goes out, because a listener may start the next showing from inside
    // it.
    _showing = false;
    QCore::QEventMgr::I().dispatchEvent(SDKEvent::VideoClosed,
                                        std::any(AdResultInfo{success, adSource}));
}

void MobileVideo::Play() {
    _rewardSuccess = false;
    if (!_video || !_video->IsLoaded())
        return;
    _showing = true;
    _showTimer = 0;
    _video->Show();
}

void MobileVideo::Update() {
    const float dt = engine::Time::deltaTime();
    CheckLoadTime(dt);
    CheckAge(dt);
    CheckShowing(dt);
    CheckRetry(dt);
}

// The conditions mirror those of the four checks in Update and must change with them. A loaded
// slot with _lifeTimer at 12 is due in 30 - 12 = 18 seconds.
void MobileVideo::ReportDue() const {
    if (State == AdLoadState::Loading)
        engine::Due::In(Table::GameCfg::AdLoadTimeLimit - _loadTimer);
    if (State == AdLoadState::LoadSuccess && !_showing)
        engine::Due::In(LifeCheckSeconds - _lifeTimer);
    if (_showing)
        engine::Due::In(MaxShowSeconds - _showTimer);
    if (needRetry)
        engine::Due::In(ReloadTime - _timer);
}

void MobileVideo::CheckLoadTime(float dt) {
    if (State != AdLoadState::Loading)
        return;
    _loadTimer += dt;
    if (_loadTimer < Table::GameCfg::AdLoadTimeLimit)
        return;
    QCore::QLog::Log("视频广告加载超时");
    // The ad object stays, so a late OnAdLoaded still turns the slot to LoadSuccess.
    State = AdLoadState::LoadFailed;
    _overTime = true;
    Dispatch(SDKEvent::VideoLoadFailed);
    AnalyticsSDK::I().LogEvent(RecordEvent::VideoOverTime);
}

void MobileVideo::CheckAge(float dt) {
    if (State != AdLoadState::LoadSuccess || _showing)
        return;
    _lifeTimer += dt;
    if (_lifeTimer < LifeCheckSeconds)
        return;
    _lifeTimer = 0;
    const double minutes = (QCore::DateTime::Now() - successTime).TotalMinutes();
    // Loaded at 12:00, a check at 12:51 gives 51 and replaces the video; a clock set back to 11:45
    // gives -15 and does so too, but without the analytics event.
    if (minutes >= -MaxAheadMinutes && minutes <= MaxAgeMinutes)
        return;
    if (minutes > MaxAgeMinutes)
        AnalyticsSDK::I().LogEvent(RecordEvent::VideoLoadNewAd);
    State = AdLoadState::None;
    Load(true);
}

void MobileVideo::CheckShowing(float dt) {
    if (!_showing)
        return;
    _showTimer += dt;
    if (_showTimer < MaxShowSeconds)
        return;
    QCore::QLog::Log("video slot {0}: no close {1} s after it showed; the showing ends unrewarded",
                     Index, MaxShowSeconds);
    HandleClosed(false);
}

void MobileVideo::CheckRetry(float dt) {
    if (!needRetry)
        return;
    _timer += dt;
    if (_timer < ReloadTime)
        return;
    _timer = 0;
    needRetry = false;
    // Not forced, so a video loaded in the meantime is kept.
    Load(false);
}
