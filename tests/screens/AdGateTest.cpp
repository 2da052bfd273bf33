// The ad gate: videos and interstitials through the SDK manager, the no-ads shortcut, the idle
// interstitial after a minute without a one-finger touch, and a window's own video request.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <optional>

#include "ShopWorld.h"
#include "data/CompBag.h"
#include "data/CompLevel.h"
#include "data/LocalData.h"
#include "engine/Input.h"
#include "screens/AdGate.h"
#include "sdk/AdMgr.h"
#include "sdk/SDKMgr.h"
#include "ui/UIWindow.h"

namespace shoptest {
namespace {

class AdGateTest : public ShopWorld {
  protected:
    // The SDK manager has seen the network (its first 2-second poll) and the ad service started.
    void StartAds() {
        SDKMgr::I();
        Frames(126);
        AdMgr::I().InitAd("test-video");
        ads->CompleteInit();
        Frames(1);
    }
    std::string Param(const std::string& name, const std::string& key) const {
        for (const auto& e : analytics->Events(name))
            for (const auto& [k, v] : e.parameters)
                if (k == key)
                    return v;
        return "<none>";
    }
    void ClearLevels(int n) {
        auto& levels = LocalData::GetComp<CompLevel>();
        for (int i = 0; i < n; ++i) levels.levelList.push_back({1001 + i, LevelStatus::Clear1});
    }
    void OwnNoAds() {
        LocalData::GetComp<CompBag>().items.push_back(
            {201, Table::GoodsType::NoAd, 1, QCore::DateTime::Now()});
    }
    // Idle time: the wall clock moves on, then a frame runs.
    void Idle(int seconds) {
        engine().AdvanceClock(std::chrono::seconds(seconds));
        Frames(1);
    }
    int NoAdsReports() const {
        int n = 0;
        for (const auto& e : analytics->Events("video_show_result"))
            n += e.parameters == services::StringPairs{{"pos", ""}, {"result", "noAds"}};
        return n;
    }
};

class VideoWindow : public UIWindow {
  public:
    void Ask() { WatchVedio(); }
    void OnVedioResult(bool success) override { results.push_back(success); }
    std::vector<bool> results;
};

TEST_F(AdGateTest, APlayerWithoutAdsIsGrantedEveryVideoAtOnce) {
    StartAds();
    OwnNoAds();
    std::optional<bool> answer;
    AdGate::I().ShowVideo([&](bool a) { answer = a; }, "GameUI_hint");
    EXPECT_EQ(answer, true);
    EXPECT_EQ(ads->LastRewarded()->showCount, 0);
    EXPECT_EQ(Param("video_show_result", "pos"), "GameUI_hint");
    EXPECT_EQ(Param("video_show_result", "result"), "noAds");

    VideoWindow win;
    win.Ask();
    EXPECT_EQ(win.results, std::vector<bool>{true});
}

TEST_F(AdGateTest, IdlePlayersWithoutAdsGetOneNoAdsReportPerIdleMinute) {
    OwnNoAds();
    ClearLevels(3);
    Idle(59);
    EXPECT_EQ(NoAdsReports(), 0);
    Idle(2);
    EXPECT_EQ(NoAdsReports(), 1);
    Idle(50);
    EXPECT_EQ(NoAdsReports(), 1);
    Idle(11);
    EXPECT_EQ(NoAdsReports(), 2);

    // A finger on the screen keeps the player active.
    engine().Touch(0, engine::TouchPhase::Began, {300, 300});
    Idle(70);
    EXPECT_EQ(NoAdsReports(), 2);
}

// A player on the keyboard or a pad is not idle either.
TEST_F(AdGateTest, KeysAndPadsKeepThePlayerActive) {
    OwnNoAds();
    ClearLevels(3);
    for (int i = 0; i < 3; ++i) {
        Idle(40);
        engine::Input::InjectKey(SDLK_TAB);
        Frames(1);
        engine::Input::InjectKeyUp(SDLK_TAB);
    }
    EXPECT_EQ(NoAdsReports(), 0);
    engine::Input::DevicePadStick({1, 0});
    Idle(70);
    EXPECT_EQ(NoAdsReports(), 0);
    engine::Input::DevicePadStick({0, 0});
    Idle(1);
    Idle(61);
    EXPECT_EQ(NoAdsReports(), 1);
}

TEST_F(AdGateTest, TheIdleInterstitialWaitsForTheOpenVideoAndTwoClearedLevelsGetNone) {
    StartAds();
    ClearLevels(3);
    ads->LastRewarded()->DeliverLoaded();
    ads->LastInterstitial()->DeliverLoaded();
    std::optional<bool> answer;
    AdGate::I().ShowVideo([&](bool a) { answer = a; }, "VideoGoods");
    Idle(70);  // idle, but the video is open
    EXPECT_EQ(ads->LastInterstitial()->showCount, 0);
    ads->LastRewarded()->EarnReward();
    ads->LastRewarded()->Close();
    Frames(1);
    EXPECT_EQ(answer, true);
    Idle(59);
    EXPECT_EQ(ads->LastInterstitial()->showCount, 0);
    Idle(2);
    EXPECT_EQ(ads->LastInterstitial()->showCount, 1);

    LocalData::GetComp<CompLevel>().levelList.pop_back();
    ads->LastInterstitial()->Close();
    Frames(1);
    ads->LastInterstitial()->DeliverLoaded();
    Idle(70);
    EXPECT_EQ(ads->LastInterstitial()->showCount, 0);
}

}  // namespace
}  // namespace shoptest
