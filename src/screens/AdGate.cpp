/*
 * Sends ad requests to the SDK, or answers them at once for players without ads, and asks for an
 * interstitial after idle time. Each request raises _isPlayInsertAD; ResetTime lowers it when the
 * answer arrives and restarts the idle clock. While it is raised, the per-frame check starts no
 * further ad.
 */
#include "screens/AdGate.h"

#include <utility>

#include "data/CompBag.h"
#include "data/LocalData.h"
#include "engine/Due.h"
#include "engine/Input.h"
#include "sdk/AnalyticsSDK.h"
#include "sdk/SDKMgr.h"
#include "tables/GameCfg.h"

AdGate::AdGate() : _lastTouchTime(QCore::DateTime::Now()) {}

void AdGate::ShowVideo(VideoCallBack callback, const std::string& pos) {
    // Raised before the request goes out, because the no-ads path answers inside this call and
    // lowers it again.
    _isPlayInsertAD = true;
    if (GrantWithoutAds(pos, [&] {
            if (callback)
                callback(true);
        }))
        return;
    SDKMgr::I().WatchVideo(Answering(std::move(callback)), pos);
}

void AdGate::ShowInsertAd(UICallBack callback, const std::string& pos) {
    _isPlayInsertAD = true;
    if (GrantWithoutAds(pos, [&] {
            if (callback)
                callback(std::any(true));
        }))
        return;
    SDKMgr::I().WatchInsetAd(Answering(std::move(callback)), "");
}

template <class Answer>
std::function<void(Answer)> AdGate::Answering(std::function<void(Answer)> callback) {
    return [this, callback = std::move(callback)](Answer result) {
        // Reset before the callback runs: a callback that asks for another ad raises the flag
        // again, and it must stay raised.
        ResetTime();
        if (callback)
            callback(result);
    };
}

bool AdGate::GrantWithoutAds(const std::string& pos, const std::function<void()>& answerYes) {
    if (!LocalData::GetComp<CompBag>().HaveNoAds())
        return false;
    ResetTime();
    answerYes();
    AnalyticsSDK::I().LogAdPos(pos, "noAds");
    return true;
}

void AdGate::ResetTime() {
    _lastTouchTime = QCore::DateTime::Now();
    _isPlayInsertAD = false;
}

void AdGate::CheckTimeInertAD() {
    // Keys and pads play too: a player on them is not idle.
    if (engine::Input::touchCount() == 1 || engine::Input::devicesUsed())
        _lastTouchTime = QCore::DateTime::Now();
    if (_isPlayInsertAD)
        return;
    // When no ad is asked for, the rest of the interval is scheduled: an interval of 30 s with 12
    // s idle would give 18.001 s. A negative rest schedules nothing.
    if (CompBag::ClickMainInsetAd(InsetAdPostion::WaitTouch, _lastTouchTime))
        ShowInsertAd({}, "");
    else if (const double left = Table::GameCfg::TOUCH_SECOND_INTERVAL -
                                 (QCore::DateTime::Now() - _lastTouchTime).TotalSeconds();
             left >= 0)
        engine::Due::In(left + 0.001);  // the check asks for more than the interval
}
