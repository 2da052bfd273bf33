#pragma once
// One rewarded-video slot of AdMgr: keeps a video loaded, times a load out after
// GameCfg::AdLoadTimeLimit seconds, retries failed loads ReloadTime seconds apart (up to
// MaxReloadCount times after consecutive failures), and replaces a loaded video whose load time
// lies more than 10 minutes ahead of the clock or more than 50 minutes behind it (checked every
// 30 seconds, never while it is showing: its close must still arrive). A showing whose close has
// not arrived after MaxShowSeconds of frame time ends as a close without reward (logged), so the
// caller hears an answer and the age check runs again; a close arriving later is ignored. Update
// runs every frame while the device is online; Play shows the loaded video. The slot reports each
// step as an SDKEvent and to analytics; a close dispatches "VideoClosed" with an AdResultInfo.
#include <memory>
#include <string>

#include "core/DateTime.h"
#include "sdk/AdLoadState.h"
#include "sdk/services/AdNetwork.h"

class MobileVideo {
  public:
    static inline const std::string DefaultSource = "defaultAd";
    static constexpr float LifeCheckSeconds = 30;
    static constexpr double MaxAheadMinutes = 10;  // clock set back
    static constexpr double MaxAgeMinutes = 50;
    static constexpr float MaxShowSeconds = 300;  // far beyond any advert with its end card

    // `id` is the ad unit (the network's test unit when GameCfg::OpenDebugAd is set).
    MobileVideo(const std::string& id, int index);
    ~MobileVideo();
    MobileVideo(const MobileVideo&) = delete;
    MobileVideo& operator=(const MobileVideo&) = delete;

    void Load(bool force);
    void Update();
    // Tells engine::Due when the next of Update's timers runs out.
    void ReportDue() const;
    // Shows the loaded video (the reward flag starts clear); it is showing until it closes or
    // fails to show.
    void Play();
    bool Showing() const { return _showing; }
    const std::string& id() const { return _id; }

    AdLoadState State = AdLoadState::None;
    int Index = 0;
    std::string adSource = DefaultSource;
    float ReloadTime = 30;
    int MaxReloadCount = 5;
    int curRetryCount = 0;
    bool needRetry = false;
    QCore::DateTime successTime;

  private:
    void Attach();
    void HandleLoaded();
    void HandleFailedToLoad(const std::string& message);
    void HandleClosed(bool success);
    void CheckLoadTime(float dt);
    void CheckAge(float dt);
    void CheckShowing(float dt);
    void CheckRetry(float dt);

    std::unique_ptr<services::RewardedAd> _video;
    std::string _id;
    bool _rewardSuccess = false;
    bool _showing = false;
    float _timer = 0;
    float _loadTimer = 0;
    bool _overTime = false;
    float _lifeTimer = 0;
    float _showTimer = 0;  // frame time of the showing so far
};
