#pragma once
// Where the game finds its platform services. Each service is created on first use as the
// desktop backend (the simulated ad network and store, the JSON-lines analytics sink, the
// desktop bridge); tests install scriptable doubles instead.
//
//   services::PlatformServices::Ads().CreateRewardedAd(id);
//   auto& ads = services::PlatformServices::Install<services::ScriptedAdNetwork>();  // a test
//   services::PlatformServices::Reset();   // back to the desktop backends at next use
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "sdk/services/AdNetwork.h"
#include "sdk/services/AnalyticsService.h"
#include "sdk/services/AndroidBridge.h"
#include "sdk/services/PurchaseService.h"

namespace services {

class PlatformServices {
  public:
    static AdNetwork& Ads();
    static PurchaseService& Store();
    static AnalyticsService& Analytics();
    static AttributionService& Attribution();
    static AndroidBridge& Android();

    static void SetAds(std::unique_ptr<AdNetwork> ads);
    static void SetStore(std::unique_ptr<PurchaseService> store);
    static void SetAnalytics(std::unique_ptr<AnalyticsService> analytics);
    static void SetAttribution(std::unique_ptr<AttributionService> attribution);
    static void SetAndroid(std::unique_ptr<AndroidBridge> android);

    // Creates a T, installs it in the slot of the interface it implements and returns it.
    template <class T, class... Args>
    static T& Install(Args&&... args);

    // How the desktop bridge shows a toast (the game passes its own; without one the text is
    // only logged).
    using ToastPresenter = std::function<void(const std::string&)>;
    static void SetToastPresenter(ToastPresenter presenter);
    static const ToastPresenter& toastPresenter();

    // Forgets every installed service (and the toast presenter).
    static void Reset();
};

template <class T, class... Args>
T& PlatformServices::Install(Args&&... args) {
    auto made = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *made;
    if constexpr (std::is_base_of_v<AdNetwork, T>)
        SetAds(std::move(made));
    else if constexpr (std::is_base_of_v<PurchaseService, T>)
        SetStore(std::move(made));
    else if constexpr (std::is_base_of_v<AnalyticsService, T>)
        SetAnalytics(std::move(made));
    else if constexpr (std::is_base_of_v<AttributionService, T>)
        SetAttribution(std::move(made));
    else
        SetAndroid(std::move(made));
    return ref;
}

}  // namespace services
