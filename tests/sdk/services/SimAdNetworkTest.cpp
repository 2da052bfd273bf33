// The simulated ad network: loads after the latency, fill and offline failures, slow answers,
// the full-screen advert with its skip and close buttons, and ads destroyed before they answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SimWorld.h"
#include "engine/Device.h"
#include "gui/Button.h"
#include "sdk/services/AdOverlay.h"
#include "sdk/services/SimAdNetwork.h"

namespace services {
namespace {

class SimAdNetworkTest : public SimWorld {
  protected:
    // Builds a network from the settings text and returns an ad whose callbacks each append one
    // word to the log, so a test can compare the events and their order in one go. The callbacks
    // capture the fixture, so it must outlive the ad.
    std::unique_ptr<RewardedAd> Rewarded(const std::string& settings) {
        AdNetworkSettings s;
        s.Apply(settings);
        network = std::make_unique<SimAdNetwork>(s);
        auto ad = network->CreateRewardedAd("unit");
        ad->OnAdLoaded = [this] { log.push_back("loaded"); };
        ad->OnAdFailedToLoad = [this](const std::string& m) { log.push_back("failed:" + m); };
        ad->OnAdOpening = [this] { log.push_back("opening"); };
        ad->OnUserEarnedReward = [this] { log.push_back("reward"); };
        ad->OnAdClosed = [this] { log.push_back("closed"); };
        ad->OnAdFailedToShow = [this](const std::string& m) { log.push_back("showfail:" + m); };
        return ad;
    }
    // Held here so that the network outlives the ads that tests keep as locals. A further call to
    // Rewarded replaces it.
    std::unique_ptr<SimAdNetwork> network;
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

// The last case shows that a slow answer follows the 8 s of "slow", not the 1 s latency, and is
// still a successful load.
TEST_F(SimAdNetworkTest, LoadAnswersAfterTheLatencyWithFillOrFailure) {
    struct Case {
        const char* settings;
        bool offline;
        double answerAfter;
        std::string answer;
    } cases[] = {
        {"fill=1,latency=1.5", false, 1.5, "loaded"},
        {"fill=0,latency=1", false, 1, "failed:No fill."},
        {"fill=1,latency=0.5", true, 0.5, "failed:Network error."},
        {"fill=1,latency=1,timeout=1,slow=8", false, 8, "loaded"},
    };
    for (const Case& c : cases) {
        log.clear();
        // Set on every pass, because the offline case would otherwise carry over into the next
        // one.
        engine::Device::SetInternetReachability(
            c.offline ? engine::NetworkReachability::NotReachable
                      : engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        auto ad = Rewarded(c.settings);
        ad->LoadAd({});
        ad->LoadAd({});  // a second load while loading is ignored
        // The two waits bracket the answer. For a latency of 1.5 s, 84 frames (1.4 s) must stay
        // silent, and 12 more reach 1.6 s, by which time it has come.
        Seconds(c.answerAfter - 0.1);
        EXPECT_EQ(log, Log{}) << c.settings;
        Seconds(0.2);
        // Exactly one entry is expected, which also shows that the second LoadAd brought no second
        // answer.
        EXPECT_EQ(log, Log{c.answer}) << c.settings;
        EXPECT_EQ(ad->IsLoaded(), c.answer == "loaded") << c.settings;
    }
}

TEST_F(SimAdNetworkTest, SkippingAfterThreeSecondsEarnsNothing) {
    auto ad = Rewarded("fill=1,latency=0.1,video=15,skip=3");
    ad->LoadAd({});
    Seconds(0.2);
    ad->Show();
    Frames(1);
    AdOverlay* overlay = AdOverlay::Current();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(ad->IsLoaded());  // used up
    EXPECT_FALSE(overlay->skipButton()->visible());
    // With the frame above this makes 181 frames, just past the 3 s skip point and far short of
    // the 15 s video, so skipping is offered but closing is not.
    Seconds(3);
    EXPECT_TRUE(overlay->skipButton()->visible());
    EXPECT_FALSE(overlay->closeButton()->visible());
    Screenshot("sdk_ad_overlay.png");
    Tap(overlay->skipButton());
    EXPECT_EQ(AdOverlay::Current(), nullptr);
    EXPECT_EQ(log, (Log{"loaded", "opening", "closed"}));
}

TEST_F(SimAdNetworkTest, WatchingToTheEndEarnsTheRewardThenTheCloseButtonCloses) {
    auto ad = Rewarded("fill=1,latency=0.1,video=5,skip=3");
    ad->LoadAd({});
    Seconds(0.2);
    ad->Show();
    // 294 frames stop just short of the 5 s video's end, and the 12 after them reach 5.1 s. The
    // reward is thus seen to come from the video ending, before anything is tapped.
    Seconds(4.9);
    EXPECT_EQ(log, (Log{"loaded", "opening"}));
    Seconds(0.2);
    AdOverlay* overlay = AdOverlay::Current();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(log, (Log{"loaded", "opening", "reward"}));
    EXPECT_TRUE(overlay->closeButton()->visible());
    EXPECT_FALSE(overlay->skipButton()->visible());
    Tap(overlay->closeButton());
    EXPECT_EQ(log, (Log{"loaded", "opening", "reward", "closed"}));
    Frames(2);
    EXPECT_EQ(AdOverlay::Current(), nullptr);
}

// Covers two refusals: Show before any load, and Show on a loaded ad when showfail=1. Neither logs
// "opening" or "closed".
TEST_F(SimAdNetworkTest, ShowingAnAdThatIsNotLoadedOrFailsToShowReportsIt) {
    auto ad = Rewarded("fill=1,latency=0.1,showfail=1");
    ad->Show();
    Frames(1);
    EXPECT_EQ(log, Log{"showfail:Ad not ready."});
    ad->LoadAd({});
    Seconds(0.2);
    ad->Show();
    Frames(1);
    EXPECT_EQ(AdOverlay::Current(), nullptr);
    EXPECT_EQ(log, (Log{"showfail:Ad not ready.", "loaded", "showfail:Internal error."}));
}

TEST_F(SimAdNetworkTest, AnAdDestroyedBeforeItsAnswerHearsNothing) {
    auto ad = Rewarded("fill=1,latency=1");
    ad->LoadAd({});
    // The load is still pending here. The log belongs to the fixture and lives on, so a late
    // callback would show up in it.
    ad.reset();
    Seconds(2);  // the answer would use the destroyed ad
    EXPECT_EQ(log, Log{});
}

TEST_F(SimAdNetworkTest, InterstitialClosesOnlyAfterItsCountdown) {
    AdNetworkSettings s;
    s.Apply("fill=1,latency=0.1,interstitial=5");
    SimAdNetwork net(s);
    bool initDone = false;
    net.Initialize([&] { initDone = true; });
    auto ad = net.CreateInterstitialAd("unit");
    int closed = 0;
    ad->OnAdClosed = [&] { ++closed; };
    ad->LoadAd({});
    // 36 frames are enough for both the network's initialization callback and the 0.1 s load.
    Seconds(0.6);
    EXPECT_TRUE(initDone);
    ASSERT_TRUE(ad->IsLoaded());
    ad->Show();
    Frames(1);
    AdOverlay* overlay = AdOverlay::Current();
    ASSERT_NE(overlay, nullptr);
    // During the countdown neither button is visible, so the player has no button to leave by.
    EXPECT_FALSE(overlay->closeButton()->visible());
    EXPECT_FALSE(overlay->skipButton()->visible());
    Seconds(5);
    EXPECT_TRUE(overlay->closeButton()->visible());
    Tap(overlay->closeButton());
    EXPECT_EQ(closed, 1);
}

}  // namespace
}  // namespace services
