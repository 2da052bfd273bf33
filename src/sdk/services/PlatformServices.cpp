#include "sdk/services/PlatformServices.h"

#include "sdk/services/DesktopAndroidBridge.h"
#include "sdk/services/JsonlAnalytics.h"
#include "sdk/services/SimAdNetwork.h"
#include "sdk/services/SimStore.h"

namespace services {

namespace {

struct Slots {
    std::unique_ptr<AdNetwork> ads;
    std::unique_ptr<PurchaseService> store;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<AttributionService> attribution;
    std::unique_ptr<AndroidBridge> android;
    PlatformServices::ToastPresenter toast;
};

Slots& S() {
    static Slots slots;
    return slots;
}

template <class Interface, class Desktop>
Interface& Get(std::unique_ptr<Interface>& slot) {
    if (!slot)
        slot = std::make_unique<Desktop>();
    return *slot;
}

}  // namespace

AdNetwork& PlatformServices::Ads() {
    return Get<AdNetwork, SimAdNetwork>(S().ads);
}
PurchaseService& PlatformServices::Store() {
    return Get<PurchaseService, SimStore>(S().store);
}
AnalyticsService& PlatformServices::Analytics() {
    return Get<AnalyticsService, JsonlAnalytics>(S().analytics);
}
AttributionService& PlatformServices::Attribution() {
    return Get<AttributionService, JsonlAttribution>(S().attribution);
}
AndroidBridge& PlatformServices::Android() {
    return Get<AndroidBridge, DesktopAndroidBridge>(S().android);
}

void PlatformServices::SetAds(std::unique_ptr<AdNetwork> ads) {
    S().ads = std::move(ads);
}
void PlatformServices::SetStore(std::unique_ptr<PurchaseService> store) {
    S().store = std::move(store);
}
void PlatformServices::SetAnalytics(std::unique_ptr<AnalyticsService> analytics) {
    S().analytics = std::move(analytics);
}
void PlatformServices::SetAttribution(std::unique_ptr<AttributionService> attribution) {
    S().attribution = std::move(attribution);
}
void PlatformServices::SetAndroid(std::unique_ptr<AndroidBridge> android) {
    S().android = std::move(android);
}

void PlatformServices::SetToastPresenter(ToastPresenter presenter) {
    S().toast = std::move(presenter);
}
const PlatformServices::ToastPresenter& PlatformServices::toastPresenter() {
    return S().toast;
}

void PlatformServices::Reset() {
    Slots& s = S();
    s.ads.reset();
    s.store.reset();
    s.analytics.reset();
    s.attribution.reset();
    s.android.reset();
    s.toast = nullptr;
}

}  // namespace services
