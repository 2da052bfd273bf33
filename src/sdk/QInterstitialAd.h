#pragma once
// The interstitial slot. It requests an ad when created, again after every close and at a
// Show while none is loaded (a failed load is not retried on a timer). A close dispatches
// "InternalAdClosed", which the slot itself hears in the next frame: it requests the next ad
// and answers the caller of the showing with AdResult.
#include <any>
#include <memory>

#include "sdk/BaseAd.h"
#include "sdk/services/AdNetwork.h"

class QInterstitialAd : public BaseAd {
  public:
    QInterstitialAd();
    ~QInterstitialAd() override;

    void RequestAd() override;
    void ShowAd() override;
    bool IsAvailable() override;
    std::string GetAdapterClassName() override;

    void OnBaseAdClosed(const std::any& data);

  private:
    bool PreloadAd();
    void Attach();

    std::unique_ptr<services::InterstitialAd> _interstitial;
};
