#pragma once
// Base of the ad slots other than rewarded videos (only the interstitial exists). Show asks for
// a showing: an available ad is shown and its caller hears AdResult when it closes; otherwise
// the caller hears false at once, a new ad is requested and WaitShow keeps the wish, so the ad
// is shown as soon as that request loads.
#include <string>

#include "sdk/ADType.h"
#include "sdk/AdLoadState.h"
#include "ui/UICallBack.h"

class BaseAd {
  public:
    static inline const std::string UnloadSource = "unload";

    // Sets the ids of the type (the network's test unit as DebugId) and logs the slot.
    explicit BaseAd(ADType type);
    virtual ~BaseAd();
    BaseAd(const BaseAd&) = delete;
    BaseAd& operator=(const BaseAd&) = delete;

    // DebugId when GameCfg::OpenDebugAd is set, else ReleaseId.
    const std::string& Id() const;
    void Show(UICallBack callBack);

    virtual void RequestAd() = 0;
    virtual void ShowAd() = 0;
    virtual void Hide(bool state) { (void)state; }
    virtual bool IsAvailable() = 0;
    virtual std::string GetAdapterClassName() = 0;

    std::string DebugId;
    std::string ReleaseId;
    AdLoadState AdState = AdLoadState::None;
    ADType AdType = ADType::None;
    bool WaitShow = false;
    bool AdResult = false;
    std::string AdSource = UnloadSource;

  protected:
    UICallBack _callBack;
};
