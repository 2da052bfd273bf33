#pragma once
// Deployment settings of the platform services, read from the asset "sdk/sdk_settings" (a JSON
// object with these member names) by Load(). StorePublicKey is the purchase store's Ed25519
// public key (64 hex digits): receipts that do not verify against it credit nothing.
//
//   SDKSettings::Load();                       // once; later calls do nothing
//   AdMgr::I().InitAd(SDKSettings::AndroidVideoId);
#include <string>
#include <vector>

class SDKSettings {
  public:
    static inline std::string AndroidVideoId;              // rewarded-video ad unit
    static inline std::string AndroidInterstitialId;       // interstitial ad unit
    static constexpr int InterstitialReloadCount = 5;      // only logged
    static inline std::vector<std::string> TestDeviceIds;  // carried by every video request
    static inline std::string StorePublicKey;

    // Reads the settings once. A missing or unreadable file, or a member of the wrong type, is
    // logged and leaves that value empty.
    static void Load();
    // Reads them again from now on (tests).
    static void Reset();

  private:
    static inline bool _loaded = false;
};
