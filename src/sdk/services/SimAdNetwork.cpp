/*
 * Simulates an advertising network whose ads load, fail and show by chance, as the settings
 * dictate. LoadAd decides the outcome at once and delivers it after a delay; Show uses up the
 * loaded ad, opens an overlay and reports back through the ad's callbacks. Answers from the ads
 * pass through Guarded, and those not raised by the overlay also through MainThreadQueue, so they
 * come after the call that caused them has returned.
 */
#include "sdk/services/SimAdNetwork.h"

#include <array>

#include "engine/Device.h"
#include "engine/Random.h"
#include "sdk/services/AdOverlay.h"
#include "sdk/services/MainThreadQueue.h"

namespace services {

namespace {

const std::array<const char*, 3> kAdapters{"tessa.sim.mediation.DemoAdapter",
                                           "tessa.sim.mediation.HouseAdsAdapter", ""};

template <class F>
void Fire(const F& callback) {
    // Callbacks are optional, and calling an empty std::function would throw.
    if (callback)
        callback();
}

template <class F>
void Fire(const F& callback, const std::string& message) {
    if (callback)
        callback(message);
}

// Load and show of one simulated ad object. Every answer holds a weak token, so an ad that was
// destroyed in the meantime hears nothing.
template <class Base>
class SimAd : public Base {
  public:
    SimAd(const AdNetworkSettings& settings, std::string unitId)
        : _settings(settings), _unitId(std::move(unitId)) {}

    void LoadAd(const AdRequest&) override {
        // A second request while one is waiting is dropped; the pending answer serves both.
        if (_loading)
            return;
        _loading = true;
        // Reachability and the random draws are taken now, not when the answer is due, so going
        // offline during the wait does not change the result.
        const bool online =
            engine::Device::internetReachability() != engine::NetworkReachability::NotReachable;
        // With a fill of 0.8, a draw of 0.5 gives an ad and a draw of 0.9 gives "No fill.".
        const bool filled = engine::Random::Value() < _settings.fill;
        const bool slow = engine::Random::Value() < _settings.timeout;
        const std::string adapter = kAdapters[engine::Random::Range(0, int(kAdapters.size()))];
        // A slow answer is only a later one: it still brings the outcome drawn above.
        const double delay = slow ? _settings.slow : _settings.latency;
        Later(static_cast<float>(delay), [this, online, filled, adapter] {
            // Cleared before any callback runs, so a handler may call LoadAd again straight away.
            // A failed load leaves _loaded as it was.
            _loading = false;
            if (!online)
                return Fire(this->OnAdFailedToLoad, "Network error.");
            if (!filled)
                return Fire(this->OnAdFailedToLoad, "No fill.");
            _loaded = true;
            _adapter = adapter;
            Fire(this->OnAdLoaded);
        });
    }

    bool IsLoaded() const override { return _loaded; }
    std::string MediationAdapterClassName() const override { return _adapter; }

  protected:
    // Opens the advert of a loaded ad, or reports why it cannot be shown.
    bool BeginShow(std::string& failure) {
        if (!_loaded) {
            failure = "Ad not ready.";
            return false;
        }
        _loaded = false;  // a shown ad is used up
        // This comes after the ad is marked as used, so a failed show also needs a new LoadAd
        // before the next attempt.
        if (engine::Random::Value() < _settings.showfail) {
            failure = "Internal error.";
            return false;
        }
        return true;
    }

    void OpenOverlay(AdOverlay::Kind kind, float length, std::function<void()> onReward,
                     std::function<void()> onClosed) {
        AdOverlay::Options o;
        o.kind = kind;
        o.length = length;
        o.skipAfter = static_cast<float>(_settings.skip);
        o.unitId = _unitId;
        o.adapter = _adapter;
        AdOverlay::Open(o, Guarded(std::move(onReward)), Guarded(std::move(onClosed)));
    }

    void Later(float delay, std::function<void()> fn) {
        MainThreadQueue::Post(delay, Guarded(std::move(fn)));
    }

    std::function<void()> Guarded(std::function<void()> fn) {
        // The callbacks capture a raw pointer to the ad. _token is owned by the ad alone and
        // expires with it, so the test keeps fn from touching a destroyed object.
        return [token = std::weak_ptr<int>(_token), fn = std::move(fn)] {
            if (!token.expired())
                fn();
        };
    }

    const AdNetworkSettings _settings;

  private:
    std::string _unitId;
    std::shared_ptr<int> _token = std::make_shared<int>(0);
    bool _loading = false;
    bool _loaded = false;
    std::string _adapter;
};

class SimRewardedAd : public SimAd<RewardedAd> {
  public:
    using SimAd::SimAd;

    void Show() override {
        std::string failure;
        // The message is copied into the callback because the local string is gone by the time the
        // queue runs it.
        if (!BeginShow(failure))
            return Later(0, [this, failure] { Fire(OnAdFailedToShow, failure); });
        OpenOverlay(
            AdOverlay::Kind::Rewarded, static_cast<float>(_settings.video),
            [this] { Fire(OnUserEarnedReward); }, [this] { Fire(OnAdClosed); });
        Later(0, [this] { Fire(OnAdOpening); });
    }
};

class SimInterstitialAd : public SimAd<InterstitialAd> {
  public:
    using SimAd::SimAd;

    void Show() override {
        std::string failure;
        // An interstitial has no failed-to-show callback: one that cannot open closes at once,
        // so its caller still gets an answer.
        if (!BeginShow(failure))
            return Later(0, [this] { Fire(OnAdClosed); });
        OpenOverlay(AdOverlay::Kind::Interstitial, static_cast<float>(_settings.interstitial), {},
                    [this] { Fire(OnAdClosed); });
        Later(0, [this] { Fire(OnAdOpening); });
    }
};

}  // namespace

SimAdNetwork::SimAdNetwork() : SimAdNetwork(AdNetworkSettings::Load()) {}

SimAdNetwork::SimAdNetwork(const AdNetworkSettings& settings) : _settings(settings) {}

void SimAdNetwork::Initialize(std::function<void()> onInitComplete) {
    // No token guards this callback, unlike those of the ads, so whatever it captures must live
    // until it runs.
    MainThreadQueue::Post(kInitSeconds, std::move(onInitComplete));
}

std::unique_ptr<RewardedAd> SimAdNetwork::CreateRewardedAd(const std::string& adUnitId) {
    // The ad keeps its own copy of the settings and no link to the network, so it may outlive it.
    return std::make_unique<SimRewardedAd>(_settings, adUnitId);
}

std::unique_ptr<InterstitialAd> SimAdNetwork::CreateInterstitialAd(const std::string& adUnitId) {
    return std::make_unique<SimInterstitialAd>(_settings, adUnitId);
}

}  // namespace services
