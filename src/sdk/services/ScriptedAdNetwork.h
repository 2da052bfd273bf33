#pragma once
// A scriptable stand-in for the advertising network (unit tests). It answers nothing by itself:
// the test completes the start-up and plays each ad object's callbacks.
//
//   auto& net = services::PlatformServices::Install<services::ScriptedAdNetwork>();
//   ... net.CompleteInit();
//   services::ScriptedRewardedAd* ad = net.LastRewarded();
//   ad->DeliverLoaded("com.example.AdapterX");   // OnAdLoaded, IsLoaded() true
//   ad->Open(); ad->EarnReward(); ad->Close();
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/services/AdNetwork.h"

namespace services {

class ScriptedAdNetwork;

// Load, show and callback script of one scripted ad (rewarded or interstitial).
template <class Base>
class ScriptedAd : public Base {
  public:
    ScriptedAd(ScriptedAdNetwork* network, std::string unitId);
    ~ScriptedAd() override;

    void LoadAd(const AdRequest& request) override {
        ++loadCount;
        lastRequest = request;
    }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
        ++showCount;
        loaded = false;
    }
    std::string MediationAdapterClassName() const override { return adapter; }

    void DeliverLoaded(const std::string& adapterClass = "") {
        loaded = true;
        adapter = adapterClass;
        if (this->OnAdLoaded)
            this->OnAdLoaded();
    }
    void DeliverFailed(const std::string& message) {
        if (this->OnAdFailedToLoad)
            this->OnAdFailedToLoad(message);
    }
    void Open() {
        if (this->OnAdOpening)
            this->OnAdOpening();
    }
    void Close() {
        if (this->OnAdClosed)
            this->OnAdClosed();
    }

    const std::string unitId;
    int loadCount = 0;
    int showCount = 0;
    bool loaded = false;
    std::string adapter;
    AdRequest lastRequest;

  private:
    ScriptedAdNetwork* _network;
};

class ScriptedRewardedAd : public ScriptedAd<RewardedAd> {
  public:
    using ScriptedAd::ScriptedAd;
    void EarnReward() {
        if (OnUserEarnedReward)
            OnUserEarnedReward();
    }
    void FailToShow(const std::string& message) {
        if (OnAdFailedToShow)
            OnAdFailedToShow(message);
    }
};

using ScriptedInterstitialAd = ScriptedAd<InterstitialAd>;

class ScriptedAdNetwork : public AdNetwork {
  public:
    void Initialize(std::function<void()> onInitComplete) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
    std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;

    // Runs the start-up's completion (once).
    void CompleteInit();
    int initCount = 0;

    // Live ad objects, oldest first (an ad leaves the list when its owner destroys it).
    std::vector<ScriptedRewardedAd*> rewarded;
    std::vector<ScriptedInterstitialAd*> interstitials;
    int rewardedCreated = 0;
    int interstitialsCreated = 0;
    ScriptedRewardedAd* LastRewarded() const {
        return rewarded.empty() ? nullptr : rewarded.back();
    }
    ScriptedInterstitialAd* LastInterstitial() const {
        return interstitials.empty() ? nullptr : interstitials.back();
    }

    void Forget(const void* ad);

  private:
    std::function<void()> _onInit;
};

template <class Base>
ScriptedAd<Base>::ScriptedAd(ScriptedAdNetwork* network, std::string id)
    : unitId(std::move(id)), _network(network) {}

template <class Base>
ScriptedAd<Base>::~ScriptedAd() {
    _network->Forget(this);
}

}  // namespace services
