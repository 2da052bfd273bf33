/*
 * Takes one interstitial at a time from request through load and show to close, then starts over.
 * AdState keeps a second request from starting during a load, and WaitShow lets a showing asked
 * for too early happen as soon as the ad arrives.
 */
#include "sdk/QInterstitialAd.h"

#include "core/QEventMgr.h"
#include "core/QLog.h"
#include "sdk/SDKEvent.h"
#include "sdk/SDKSettings.h"
#include "sdk/services/PlatformServices.h"

QInterstitialAd::QInterstitialAd() : BaseAd(ADType::Interstitial) {
    RequestAd();
    QCore::QEventMgr::I().addEvent(
        SDKEvent::InternalAdClosed, this,
        QCore::QEventCallback1::Bind(this, &QInterstitialAd::OnBaseAdClosed));
    QCore::QLog::Log("Interstitial MaxReloadCount=" +
                     std::to_string(SDKSettings::InterstitialReloadCount));
}

QInterstitialAd::~QInterstitialAd() {
    QCore::QEventMgr::I().removeEvent(this);
}

// Returns true only when a new request should go out, and then has already set Loading. An ad that
// is still loaded is kept and just marked LoadSuccess.
bool QInterstitialAd::PreloadAd() {
    if (ReleaseId.empty() || AdState == AdLoadState::Loading)
        return false;
    if (IsAvailable()) {
        AdState = AdLoadState::LoadSuccess;
        return false;
    }
    AdState = AdLoadState::Loading;
    return true;
}

void QInterstitialAd::RequestAd() {
    if (!PreloadAd())
        return;
    // Replacing the old ad object also drops any answers it still had under way.
    _interstitial = services::PlatformServices::Ads().CreateInterstitialAd(Id());
    // The callbacks must be in place before LoadAd, or an early answer would find none.
    Attach();
    _interstitial->LoadAd(services::AdRequest{});
}

void QInterstitialAd::Attach() {
    _interstitial->OnAdLoaded = [this] {
        AdState = AdLoadState::LoadSuccess;
        const std::string adapter = GetAdapterClassName();
        const size_t dot = adapter.rfind('.');
        // Keeps the bare class name: "a.b.SomeAdapter" becomes "SomeAdapter", and a name without a
        // dot stays whole.
        AdSource = adapter.empty()            ? UnloadSource
                   : dot == std::string::npos ? adapter
                                              : adapter.substr(dot + 1);
        if (WaitShow)
            ShowAd();
    };
    _interstitial->OnAdFailedToLoad = [this](const std::string&) {
        AdState = AdLoadState::LoadFailed;
    };
    _interstitial->OnAdClosed = [this] {
        AdResult = true;
        // Sent as an event because RequestAd replaces _interstitial, which would destroy the ad
        // while its own callback is still running.
        QCore::QEventMgr::I().dispatchEvent(SDKEvent::InternalAdClosed);
    };
}

bool QInterstitialAd::IsAvailable() {
    return _interstitial && _interstitial->IsLoaded();
}

void QInterstitialAd::ShowAd() {
    WaitShow = false;
    if (_interstitial)
        _interstitial->Show();
}

std::string QInterstitialAd::GetAdapterClassName() {
    return _interstitial ? _interstitial->MediationAdapterClassName() : std::string();
}

void QInterstitialAd::OnBaseAdClosed(const std::any&) {
    RequestAd();
    // Taken out and cleared before the call, so a callback that asks for another showing can set a
    // new one.
    UICallBack callBack = std::move(_callBack);
    _callBack = nullptr;
    if (callBack)
        callBack(std::any(AdResult));
}
