/*
 * Picks the ad unit ids for a slot and decides whether a request shows an ad now or asks for one
 * to be loaded.
 */
#include "sdk/BaseAd.h"

#include "core/QLog.h"
#include "sdk/SDKSettings.h"
#include "sdk/services/AdNetwork.h"
#include "tables/GameCfg.h"

BaseAd::BaseAd(ADType type) : AdType(type) {
    if (type == ADType::Interstitial) {
        DebugId = services::AdNetwork::TestInterstitialUnitId;
        ReleaseId = SDKSettings::AndroidInterstitialId;
    } else if (type == ADType::Video) {
        DebugId = services::AdNetwork::TestRewardedUnitId;
        ReleaseId = SDKSettings::AndroidVideoId;
    }
    QCore::QLog::Log("BaseAd init=" + ToString(type) + "--" + ReleaseId);
}

BaseAd::~BaseAd() = default;

const std::string& BaseAd::Id() const {
    return Table::GameCfg::OpenDebugAd ? DebugId : ReleaseId;
}

void BaseAd::Show(UICallBack callBack) {
    WaitShow = true;
    // Cleared so that an earlier showing's result cannot answer this one.
    AdResult = false;
    if (IsAvailable()) {
        _callBack = std::move(callBack);
        ShowAd();
        return;
    }
    // This callback is not stored, so a showing that follows the request does not answer it a
    // second time.
    if (callBack)
        callBack(std::any(false));
    RequestAd();
}
