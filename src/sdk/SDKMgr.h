#pragma once
// The device side of the game: turns the back key, network changes and the app's trips to the
// background into SDKEvent events, starts the ad services and passes ad requests to AdMgr.
// A scene singleton, alive from the first scene on.
//
//   SDKMgr::I().InitSDK();                           // the loading window, once
//   SDKMgr::I().WatchVideo(cb, "VideoGoods");        // the ad gate's ShowVideo
//
// Every frame: the back key dispatches "OnTouchBack" and ends the frame's work; otherwise the
// network is polled every 2 seconds ("OnNetChanged" with the new reachability, and a video
// preload when it is reachable again) and AdMgr::Update runs while it is reachable.
#include <string>

#include "core/DateTime.h"
#include "core/QMonoSingleton.h"
#include "engine/Device.h"
#include "ui/UICallBack.h"

class IAPGoods;

class SDKMgr : public QCore::QMonoSingleton<SDKMgr> {
  public:
    static constexpr float NetPollSeconds = 2;

    void InitSDK();
    void WatchVideo(VideoCallBack callBack, const std::string& pos);
    void WatchInsetAd(UICallBack callback, const std::string& pos);
    bool NetAvailable() const;
    static bool IsDebug();
    // Attribution of a completed purchase (nothing for a missing goods).
    void LogPay(const IAPGoods* info);

    void Awake() override;
    void Update() override;
    // Due at the next network poll and whatever the video slots wait for.
    void ReportDue() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnEnable() override;

    engine::NetworkReachability NetState = engine::NetworkReachability::NotReachable;
    bool isPause = false;
    bool isFocus = true;
    QCore::DateTime EnterBackgroudTime;

  private:
    void PollNetwork();

    bool _init = false;
    float _timer = 0;
};
