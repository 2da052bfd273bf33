/*
 * Keeps one backend per service interface and hands out references to it. A getter builds the
 * desktop backend on first use unless a setter has already supplied another. Whichever comes first
 * also records Reset with the engine's teardown, so the backends end with the run and the next run
 * starts with empty slots.
 */
#include "sdk/services/PlatformServices.h"

#include "engine/Teardown.h"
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
    // Keeps Reset from being recorded once per service; Reset clears it so that a later run
    // records it again.
    bool teardownRecorded = false;
};

Slots& S() {
    // Built on the first call, so the slots are ready even for code that runs during static
    // initialization.
    static Slots slots;
    return slots;
}

// The services go with the run, before the singletons that were made before them and whose
// objects their callbacks (or threads) may still reach.
void RecordTeardown() {
    if (S().teardownRecorded)
        return;
    S().teardownRecorded = true;
    engine::Teardown::Record(PlatformServices::Reset);
}

// The interface type picks the slot and the desktop type is what gets built when it is empty. A
// filled slot is returned as it is, so later calls reach the same object until a setter or Reset
// replaces it.
template <class Interface, class Desktop>
Interface& Get(std::unique_ptr<Interface>& slot) {
    if (!slot) {
        RecordTeardown();
        slot = std::make_unique<Desktop>();
    }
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

// The previous backend is destroyed by the assignment, so references obtained earlier from Ads()
// must not be used afterwards. Setting null empties the slot, and the next Ads() builds the
// simulated network. The other setters work the same way.
void PlatformServices::SetAds(std::unique_ptr<AdNetwork> ads) {
    RecordTeardown();
    S().ads = std::move(ads);
}
void PlatformServices::SetStore(std::unique_ptr<PurchaseService> store) {
    RecordTeardown();
    S().store = std::move(store);
}
void PlatformServices::SetAnalytics(std::unique_ptr<AnalyticsService> analytics) {
    RecordTeardown();
    S().analytics = std::move(analytics);
}
void PlatformServices::SetAttribution(std::unique_ptr<AttributionService> attribution) {
    RecordTeardown();
    S().attribution = std::move(attribution);
}
void PlatformServices::SetAndroid(std::unique_ptr<AndroidBridge> android) {
    RecordTeardown();
    S().android = std::move(android);
}

void PlatformServices::SetToastPresenter(ToastPresenter presenter) {
    S().toast = std::move(presenter);
}
// The function may be empty, so test it before calling, as the desktop bridge's ShowTip does. The
// reference is to the slot itself and shows later changes.
const PlatformServices::ToastPresenter& PlatformServices::toastPresenter() {
    return S().toast;
}

// Empty slots are fine here, so it can run however few services were used. References handed out
// before it are dead afterwards, and the next getter call builds a fresh backend and records the
// teardown anew.
void PlatformServices::Reset() {
    Slots& s = S();
    s.ads.reset();
    s.store.reset();
    s.analytics.reset();
    s.attribution.reset();
    s.android.reset();
    s.toast = nullptr;
    s.teardownRecorded = false;
}

}  // namespace services
