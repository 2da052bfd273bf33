#pragma once
// Event names of the platform services (the strings equal the field names).
//   OnTouchBack       the back key went down (no payload)
//   OnAppPause        the app lost focus (no payload)
//   OnAppResume       the app came back; payload: seconds in the background (double)
//   OnNetChanged      reachability changed; payload: bool, reachable now
//   VideoLoading / VideoLoadSuccess / VideoLoadFailed   a rewarded-video slot's load steps
//   VideoClosed       a rewarded video closed; payload: AdResultInfo
//   InternalAdClosed  an interstitial closed
//   IAPIniting / IAPInitFailed / IAPInitSuccess         the purchase service's connection
#include <string>

struct SDKEvent {
    static inline const std::string OnTouchBack = "OnTouchBack";
    static inline const std::string OnAppPause = "OnAppPause";
    static inline const std::string OnAppResume = "OnAppResume";
    static inline const std::string OnNetChanged = "OnNetChanged";
    static inline const std::string VideoLoading = "VideoLoading";
    static inline const std::string VideoLoadSuccess = "VideoLoadSuccess";
    static inline const std::string VideoLoadFailed = "VideoLoadFailed";
    static inline const std::string VideoClosed = "VideoClosed";
    static inline const std::string InternalAdClosed = "InternalAdClosed";
    static inline const std::string IAPIniting = "IAPIniting";
    static inline const std::string IAPInitFailed = "IAPInitFailed";
    static inline const std::string IAPInitSuccess = "IAPInitSuccess";
};
