#pragma once
// The desktop's advertising network: ads load after a latency, are filled by chance, may answer
// too late or fail to show (AdNetworkSettings), and show as a full-screen AdOverlay. Offline
// (engine::Device reachability) every load fails with "Network error.". Every callback arrives
// on the main thread through MainThreadQueue.
#include <memory>
#include <string>

#include "sdk/services/AdNetwork.h"
#include "sdk/services/AdNetworkSettings.h"

namespace services {

class SimAdNetwork : public AdNetwork {
  public:
    static constexpr float kInitSeconds = 0.5f;

    // Settings from AdNetworkSettings::Load().
    SimAdNetwork();
    explicit SimAdNetwork(const AdNetworkSettings& settings);

    void Initialize(std::function<void()> onInitComplete) override;
    std::unique_ptr<RewardedAd> CreateRewardedAd(const std::string& adUnitId) override;
    std::unique_ptr<InterstitialAd> CreateInterstitialAd(const std::string& adUnitId) override;

    const AdNetworkSettings& settings() const { return _settings; }

  private:
    AdNetworkSettings _settings;
};

}  // namespace services
