/*
 * Hands out scripted ads and keeps plain pointers to the live ones for the test to drive. The
 * caller owns each ad, and its destructor calls Forget, so the network must outlive its ads.
 */
#include "sdk/services/ScriptedAdNetwork.h"

#include <algorithm>
#include <utility>

namespace services {

void ScriptedAdNetwork::Initialize(std::function<void()> onInitComplete) {
    ++initCount;
    _onInit = std::move(onInitComplete);
}

void ScriptedAdNetwork::CompleteInit() {
    // The callback is taken out before it runs, so a second call does nothing and the callback
    // itself may call Initialize again.
    if (auto fn = std::exchange(_onInit, nullptr))
        fn();
}

std::unique_ptr<RewardedAd> ScriptedAdNetwork::CreateRewardedAd(const std::string& adUnitId) {
    auto ad = std::make_unique<ScriptedRewardedAd>(this, adUnitId);
    rewarded.push_back(ad.get());
    ++rewardedCreated;
    return ad;
}

std::unique_ptr<InterstitialAd> ScriptedAdNetwork::CreateInterstitialAd(
    const std::string& adUnitId) {
    auto ad = std::make_unique<ScriptedInterstitialAd>(this, adUnitId);
    interstitials.push_back(ad.get());
    ++interstitialsCreated;
    return ad;
}

// Compares addresses only, as the ad is already being destroyed.
void ScriptedAdNetwork::Forget(const void* ad) {
    std::erase_if(rewarded, [ad](const void* p) { return p == ad; });
    std::erase_if(interstitials, [ad](const void* p) { return p == ad; });
}

}  // namespace services
