#pragma once
// The advertising network as the game reaches it: the network's start-up, rewarded-video and
// interstitial ad objects with their load / show calls and callbacks. Every callback arrives on
// the main thread, inside a frame. An ad object answers only while it exists: destroying it drops
// the answers still on their way.
//
//   auto ad = services::PlatformServices::Ads().CreateRewardedAd(unitId);
//   ad->OnAdLoaded = [] { ... };
//   ad->LoadAd(services::AdRequest{testDevices});
//   if (ad->IsLoaded()) ad->Show();   // OnAdOpening, OnUserEarnedReward?, OnAdClosed
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace services {

struct AdRequest {
    std::vector<std::string> testDevices;  // devices that get test ads only
};

class RewardedAd {
  public:
    virtual ~RewardedAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    // Shows a loaded ad full screen; a shown ad is used up.
    virtual void Show() = 0;
    // The fully qualified class name of the mediation adapter that delivered the loaded ad;
    // empty when the network names none.
    virtual std::string MediationAdapterClassName() const = 0;

    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnUserEarnedReward;
    std::function<void()> OnAdClosed;
    std::function<void(const std::string& message)> OnAdFailedToShow;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual std::string MediationAdapterClassName() const = 0;

    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void()> OnAdClosed;
    std::function<void()> OnAdLeavingApplication;
};

class AdNetwork {
  public:
    // The network's public test ad units (always filled with test ads on a real network).
    static inline const std::string TestRewardedUnitId = "test-rewarded-unit";
    static inline const std::string TestInterstitialUnitId = "test-interstitial-unit";

    virtual ~AdNetwork() = default;
    // Starts the network; `onInitComplete` runs once when it is ready.
    virtual void Initialize(std::function<void()> onInitComplete) = 0;
    virtual std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) = 0;
};

}  // namespace services
