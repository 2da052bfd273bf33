#pragma once
// The game's only door to the advertising network: one rewarded-video slot kept loaded and one
// interstitial slot. Callers go through the ad gate (AdGate::ShowVideo / ShowInsertAd) and the
// SDK manager, never here directly.
//
//   AdMgr::I().InitAd(SDKSettings::AndroidVideoId);  // once (SDKMgr::InitSDK)
//   AdMgr::I().ShowRewardVideo(cb, "GameUI_hint");  // cb(std::any(bool)) once, after the close
//   AdMgr::I().Update();                            // every frame while online
//
// No video ready (none loading, all failed, or offline; or still loading): the callback hears
// false at once, so every request is answered. Music pauses while a video plays.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/QSingleton.h"
#include "sdk/AdLoadState.h"
#include "sdk/MobileVideo.h"
#include "sdk/QInterstitialAd.h"
#include "ui/UICallBack.h"

class AdMgr : public QCore::QSingleton<AdMgr> {
  public:
    void InitAd(const std::string& id);
    void ShowRewardVideo(VideoCallBack callBack, std::string pos);
    void ShowInterstitial(UICallBack callBack);
    AdLoadState GetVideoState() const;
    void PreloadVideo();
    void Update();
    // Tells engine::Due when the slots' timers are next due.
    void ReportDue() const;

    bool initialized() const { return _init; }
    bool adInitSuccess() const { return _adInitSuccess; }
    // Forgets the slots and the network start-up (tests start a fresh run).
    void Reset();

    std::vector<std::unique_ptr<MobileVideo>> videos;
    std::unique_ptr<QInterstitialAd> bInterstitialAd;

  private:
    friend class QCore::QSingleton<AdMgr>;
    AdMgr() = default;
    void _OnClosed(const std::any& data);
    MobileVideo* ReadySlot() const;

    bool _init = false;
    bool _adInitSuccess = false;
    int _run = 0;  // which start-up a network answer belongs to
    VideoCallBack _callback;
};
