#pragma once
// The ad gate: every rewarded video and interstitial the game asks for goes through here. A
// player who owns a no-ads item is answered true at once (reported as "noAds"); otherwise the
// request goes to the SDK manager and its answer (true when the reward was earned; an
// interstitial's is a boxed bool) reaches the callback unchanged.
//
//   AdGate::I().ShowVideo([](bool earned) { ... }, "VideoGoods");
//   AdGate::I().ShowInsertAd([](const std::any&) { ... }, "GameUI_back");
//
// The main loop runs CheckTimeInertAD once per frame, right after the window manager's loop:
// it keeps _lastTouchTime at the last frame with exactly one finger down (or a key, pad or wheel
// in use) and asks for an interstitial when the bag allows one after that long an idle time
// (CompBag::ClickMainInsetAd at InsetAdPostion::WaitTouch), unless a request is still open. The
// windows' video request (UIWindow::WatchVedio) leads here (screens/LayerHooks).
#include <functional>
#include <string>

#include "core/DateTime.h"
#include "core/QSingleton.h"
#include "ui/UICallBack.h"

class AdGate : public QCore::QSingleton<AdGate> {
  public:
    // A rewarded video at the analytics position `pos`.
    void ShowVideo(VideoCallBack callback, const std::string& pos);
    // An interstitial; `pos` names the place only in the no-ads report.
    void ShowInsertAd(UICallBack callback, const std::string& pos);
    // The idle time starts again now; the last request has been answered.
    void ResetTime();
    // The last moment at which exactly one finger was on the screen, or keys or a pad were used.
    QCore::DateTime LastTouchTime() const { return _lastTouchTime; }
    void CheckTimeInertAD();

  private:
    friend class QCore::QSingleton<AdGate>;
    AdGate();

    // The no-ads shortcut: `answerYes`, reported for `pos`; false when the player sees ads.
    bool GrantWithoutAds(const std::string& pos, const std::function<void()>& answerYes);
    // `callback` behind the step every SDK answer takes first: the request is answered.
    template <class Answer>
    std::function<void(Answer)> Answering(std::function<void(Answer)> callback);

    QCore::DateTime _lastTouchTime;
    // A video or interstitial asked for here has not been answered yet.
    bool _isPlayInsertAD = false;
};
