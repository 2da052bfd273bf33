// Rewarded videos and interstitials through AdMgr over a scripted ad network: the load
// time-out and the late load, retries after failures, the age check, the answer of a closed
// video, interstitials asked for while none is loaded, and the refusals of ShowRewardVideo; over
// the desktop's own network, an advert closed after its slot gave it up.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "SdkWorld.h"
#include "core/QEventMgr.h"
#include "gui/Button.h"
#include "sdk/AdMgr.h"
#include "sdk/AdResultInfo.h"
#include "sdk/SDKEvent.h"
#include "sdk/SDKMgr.h"
#include "sdk/SDKSettings.h"
#include "sdk/services/AdNetworkSettings.h"
#include "sdk/services/AdOverlay.h"
#include "sdk/services/PlatformServices.h"
#include "sdk/services/SimAdNetwork.h"
#include "support/LogCapture.h"

namespace sdktest {
namespace {

using services::ScriptedRewardedAd;

class AdMgrTest : public SdkWorld {
  protected:
    MobileVideo& slot() { return *AdMgr::I().videos.at(0); }
    ScriptedRewardedAd* ad() { return net->LastRewarded(); }
};

TEST_F(AdMgrTest, StartUpLoadsOneVideoWithTheSettingsAndTestDevices) {
    StartAds();
    ASSERT_EQ(AdMgr::I().videos.size(), 1u);
    ASSERT_NE(ad(), nullptr);
    EXPECT_EQ(ad()->unitId, SDKSettings::AndroidVideoId);
    EXPECT_FALSE(SDKSettings::AndroidVideoId.empty());
    EXPECT_EQ(ad()->lastRequest.testDevices.size(), 3u);
    EXPECT_EQ(net->LastInterstitial()->unitId, SDKSettings::AndroidInterstitialId);
    EXPECT_EQ(slot().State, AdLoadState::Loading);
    EXPECT_EQ(Reported("ad_v_req"), 1);
    SDKMgr::I().InitSDK();  // a second start changes nothing
    EXPECT_EQ(net->initCount, 1);
}

TEST_F(AdMgrTest, ALoadThatTakesFiveSecondsTimesOutAndALateAnswerStillCounts) {
    Listen(SDKEvent::VideoLoadFailed);
    StartAds();
    Seconds(4.9);
    EXPECT_EQ(slot().State, AdLoadState::Loading);
    Seconds(0.2);
    EXPECT_EQ(slot().State, AdLoadState::LoadFailed);
    Seconds(10);
    EXPECT_EQ(Heard(SDKEvent::VideoLoadFailed), 1);
    EXPECT_EQ(Reported("ad_v_over_time"), 1);
    EXPECT_FALSE(slot().needRetry);
    EXPECT_EQ(net->rewardedCreated, 1);

    ad()->DeliverLoaded("com.example.mediation.UnityAdapter");
    EXPECT_EQ(slot().State, AdLoadState::LoadSuccess);
    EXPECT_EQ(slot().adSource, "UnityAdapter");
    EXPECT_EQ(Param("ad_v_load_suc", "source"), "UnityAdapter");
}

TEST_F(AdMgrTest, FailedLoadsAreRetriedThirtySecondsApartFiveTimes) {
    StartAds();
    ad()->DeliverFailed("No fill.");
    EXPECT_EQ(Param("ad_v_load_fail", "reason"), "No fill.");
    for (int retry = 1; retry <= 5; ++retry) {
        Seconds(29.9);
        EXPECT_EQ(net->rewardedCreated, retry) << retry;
        Seconds(0.2);
        ASSERT_EQ(net->rewardedCreated, retry + 1) << retry;
        ad()->DeliverFailed("No fill.");
    }
    EXPECT_FALSE(slot().needRetry);
    Seconds(61);
    EXPECT_EQ(net->rewardedCreated, 6);  // six failures, five retries
    AdMgr::I().PreloadVideo();
    EXPECT_EQ(net->rewardedCreated, 7);
}

TEST_F(AdMgrTest, ALoadedVideoIsReplacedWhenItGrowsOldOrTheClockJumpsBack) {
    struct Case {
        std::chrono::minutes shift;
        bool replaced;
        int newAdRecords;
    } cases[] = {{std::chrono::minutes(51), true, 1},
                 {std::chrono::minutes(49), false, 0},
                 {std::chrono::minutes(-11), true, 0}};
    StartAds();
    for (const Case& c : cases) {
        ad()->DeliverLoaded();
        analytics->events.clear();
        const int created = net->rewardedCreated;
        engine().AdvanceClock(c.shift);
        Seconds(30.1);
        EXPECT_EQ(net->rewardedCreated, created + (c.replaced ? 1 : 0)) << c.shift.count();
        EXPECT_EQ(Reported("ad_v_load_new"), c.newAdRecords) << c.shift.count();
        EXPECT_EQ(slot().State, c.replaced ? AdLoadState::Loading : AdLoadState::LoadSuccess);
        engine().AdvanceClock(-c.shift);
    }
}

TEST_F(AdMgrTest, AClosedVideoAnswersWhetherTheRewardWasEarned) {
    StartAds();
    for (bool earned : {false, true}) {
        ad()->DeliverLoaded("x.Adapter");
        analytics->events.clear();
        std::optional<bool> answer;
        AdMgr::I().ShowRewardVideo([&](bool a) { answer = a; }, "GameUI_hint");
        EXPECT_EQ(ad()->showCount, 1);
        EXPECT_EQ(Param("video_show_result", "result"), "success");
        ad()->Open();
        if (earned)
            ad()->EarnReward();
        ad()->Close();
        EXPECT_FALSE(answer.has_value());  // heard at the next frame
        Frames(1);
        EXPECT_EQ(answer, earned);
        EXPECT_EQ(Reported("ad_v_show"), 1);
        EXPECT_EQ(Reported(earned ? "ad_v_watch_suc" : "ad_v_watch_fail"), 1);
        EXPECT_EQ(Param(earned ? "ad_v_watch_suc" : "ad_v_watch_fail", "source"), "Adapter");
        EXPECT_EQ(slot().State, AdLoadState::Loading);  // the next one is on its way
    }
    ASSERT_EQ(attribution->events.size(), 1u);
    EXPECT_EQ(attribution->events[0].name, "ad_v_watch_suc");
    EXPECT_EQ(attribution->events[0].parameters, (services::StringPairs{{"result", "success"}}));
}

TEST_F(AdMgrTest, AVideoOnScreenOutlivesTheAgeCheckAndPaysItsCaller) {
    StartAds();
    ad()->DeliverLoaded();
    std::optional<bool> answer;
    AdMgr::I().ShowRewardVideo([&](bool a) { answer = a; }, "VideoGoods");
    ad()->Open();
    const int created = net->rewardedCreated;
    engine().AdvanceClock(std::chrono::minutes(51));  // grown old while it shows
    Seconds(30.1);
    EXPECT_EQ(net->rewardedCreated, created);
    ASSERT_TRUE(slot().Showing());
    ad()->EarnReward();
    ad()->Close();
    Frames(1);
    EXPECT_EQ(answer, true);
    EXPECT_FALSE(slot().Showing());
}

// A showing whose close never arrives ends after a bound: the caller hears false once, the age
// check runs again, and a close arriving after all changes nothing.
TEST_F(AdMgrTest, AShowingWhoseCloseNeverArrivesEndsAfterABound) {
    testsupport::LogCapture logs;
    StartAds();
    ad()->DeliverLoaded();
    int answers = 0;
    bool answer = true;
    AdMgr::I().ShowRewardVideo(
        [&](bool a) {
            ++answers;
            answer = a;
        },
        "VideoGoods");
    ad()->Open();
    engine().SetDelta(0.5f);
    Frames(static_cast<int>(MobileVideo::MaxShowSeconds / 0.5f) - 2);
    EXPECT_TRUE(slot().Showing());
    EXPECT_EQ(answers, 0);
    Frames(4);
    engine().SetDelta(1.0f / 60.0f);
    EXPECT_FALSE(slot().Showing());
    ASSERT_EQ(answers, 1);
    EXPECT_FALSE(answer);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Log, "the showing ends unrewarded"));
    // The slot has given its ad up for a new one (the old one's late events:
    // AnAdvertClosedAfter...).
    EXPECT_EQ(net->rewardedCreated, 2);
    // The slot loads anew and looks after its age again.
    ad()->DeliverLoaded();
    const int created = net->rewardedCreated;
    engine().AdvanceClock(std::chrono::minutes(51));
    Seconds(30.1);
    EXPECT_EQ(net->rewardedCreated, created + 1);
}

// Over the desktop's own ad network: an advert left open past the bound, whose ad the slot has
// freed for a new one, is closed at last; its reward and close reach no one, and the new ad
// stays ready.
TEST_F(AdMgrTest, AnAdvertClosedAfterTheBoundReachesNoOne) {
    constexpr float kVideoSeconds = 400;  // longer than the bound
    services::AdNetworkSettings settings;
    settings.Apply("fill=1,latency=0.1,skip=3");
    settings.video = kVideoSeconds;
    services::PlatformServices::Install<services::SimAdNetwork>(settings);
    net = nullptr;
    Listen(SDKEvent::VideoClosed);
    GoOnline();
    SDKMgr::I().InitSDK();
    Seconds(1);
    ASSERT_EQ(slot().State, AdLoadState::LoadSuccess);
    int answers = 0;
    AdMgr::I().ShowRewardVideo([&](bool) { ++answers; }, "VideoGoods");
    Frames(1);
    services::AdOverlay* advert = services::AdOverlay::Current();
    ASSERT_NE(advert, nullptr);
    engine().SetDelta(0.5f);
    Frames(static_cast<int>(MobileVideo::MaxShowSeconds / 0.5f) + 2);
    engine().SetDelta(1.0f / 60.0f);
    ASSERT_EQ(answers, 1);
    Seconds(1);
    ASSERT_EQ(slot().State, AdLoadState::LoadSuccess);  // the new ad
    ASSERT_EQ(services::AdOverlay::Current(), advert);
    engine().SetDelta(0.5f);
    Frames(static_cast<int>((kVideoSeconds - MobileVideo::MaxShowSeconds) / 0.5f));
    engine().SetDelta(1.0f / 60.0f);
    ASSERT_TRUE(advert->rewardEarned());  // the video's end: its reward, then the close button
    advert->closeButton()->FireClick();
    Frames(2);
    EXPECT_EQ(services::AdOverlay::Current(), nullptr);
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(Heard(SDKEvent::VideoClosed), 1);
    EXPECT_FALSE(slot().Showing());
    EXPECT_EQ(slot().State, AdLoadState::LoadSuccess);
}

TEST_F(AdMgrTest, AStraySecondCloseDoesNotPayThePreviousCallerAgain) {
    StartAds();
    ad()->DeliverLoaded();
    int paid = 0;
    AdMgr::I().ShowRewardVideo([&](bool earned) { paid += earned; }, "VideoGoods");
    ad()->EarnReward();
    ad()->Close();
    Frames(1);
    EXPECT_EQ(paid, 1);
    QCore::QEventMgr::I().dispatchEvent(SDKEvent::VideoClosed, std::any(AdResultInfo{true, "x"}));
    Frames(1);
    EXPECT_EQ(paid, 1);
}

// Every request ends: without a ready video the caller hears false, loading or failed alike.
TEST_F(AdMgrTest, WithoutAReadyVideoTheCallerHearsFalse) {
    StartAds();
    int calls = 0;
    bool answer = true;
    auto cb = [&](bool a) {
        ++calls;
        answer = a;
    };
    AdMgr::I().ShowRewardVideo(cb, "VideoGoods");  // loading: false at once
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(answer);

    ad()->DeliverFailed("No fill.");
    AdMgr::I().ShowRewardVideo(cb, "");  // failed: false too, no tip left waiting
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(answer);
    EXPECT_EQ(TakeTip(), "");
    EXPECT_EQ(Param("video_show_result", "pos"), "none");
    EXPECT_EQ(Param("video_show_result", "result"), "failed：LoadFailed");
}

TEST_F(AdMgrTest, TwoInterstitialsAskedForWhileNoneIsLoadedShowOneWhenItLoads) {
    StartAds();
    auto* inter = net->LastInterstitial();
    ASSERT_NE(inter, nullptr);
    EXPECT_EQ(inter->loadCount, 1);
    std::vector<bool> answers;
    auto cb = [&](const std::any& a) { answers.push_back(std::any_cast<bool>(a)); };
    AdMgr::I().ShowInterstitial(cb);
    AdMgr::I().ShowInterstitial(cb);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_EQ(net->interstitialsCreated, 1);  // still loading: no second request
    inter->DeliverLoaded();
    EXPECT_EQ(inter->showCount, 1);

    // A loaded one answers its caller after the close, and the next is requested.
    inter->Close();
    Frames(1);
    EXPECT_EQ(net->interstitialsCreated, 2);
    net->LastInterstitial()->DeliverLoaded();
    EXPECT_EQ(net->LastInterstitial()->showCount, 0);
    AdMgr::I().ShowInterstitial(cb);
    net->LastInterstitial()->Close();
    Frames(1);
    EXPECT_EQ(answers, (std::vector<bool>{false, false, true}));
}

}  // namespace
}  // namespace sdktest
