// The SDK manager's frame work (back key, network poll), app pause and resume, the device
// bridge calls, and the analytics gate.
#include <gtest/gtest.h>

#include <chrono>

#include "SdkWorld.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "sdk/AdMgr.h"
#include "sdk/AnalyticsSDK.h"
#include "sdk/DeviceMgr.h"
#include "sdk/RecordEvent.h"
#include "sdk/SDKEvent.h"
#include "sdk/SDKMgr.h"
#include "sdk/services/AdOverlay.h"
#include "sdk/services/PurchaseDialog.h"
#include "support/LogCapture.h"

namespace sdktest {
namespace {

using engine::NetworkReachability;

// Adds nothing to the base fixture. Tests that rely on the manager's frame work call SDKMgr::I()
// first to bring it to life.
class SDKMgrTest : public SdkWorld {};

TEST_F(SDKMgrTest, TheBackKeyIsPassedOnAndSkipsThatFramesPoll) {
    Listen(SDKEvent::OnTouchBack);
    // 0.25 has an exact binary form, so eight frames add up to exactly 2.0 s. A step of 1/60 s
    // could land on either side of the limit through rounding.
    engine().SetDelta(0.25f);
    SDKMgr::I();
    Frames(8);  // 2.0 s: the poll runs once more than 2 s have passed
    EXPECT_EQ(SDKMgr::I().NetState, NetworkReachability::NotReachable);
    // The frame that handles the key brings the time to 2.25 s, past the limit, but the state
    // stays as it was. The poll is put off to the next frame, not lost.
    engine().PressBack();
    EXPECT_EQ(SDKMgr::I().NetState, NetworkReachability::NotReachable);
    Frames(1);
    EXPECT_EQ(SDKMgr::I().NetState, NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_EQ(Heard(SDKEvent::OnTouchBack), 1);
}

// The services' screens are the topmost layer: the back key is theirs while one shows.
TEST_F(SDKMgrTest, AnAdvertTakesTheBackKeyAndLeavesOnlyByTheWayOutItOffers) {
    Listen(SDKEvent::OnTouchBack);
    SDKMgr::I();
    bool rewarded = false, closed = false;
    services::AdOverlay::Options rewardedAd;
    // The advert lasts 10 s and offers Skip after 3 s. The first 60 frames are 1 s, too early for
    // Skip; the later 3 s bring it to about 4 s, when Skip shows but the reward is not yet earned.
    rewardedAd.length = 10;
    rewardedAd.skipAfter = 3;
    services::AdOverlay::Open(
        rewardedAd, [&] { rewarded = true; }, [&] { closed = true; });
    Frames(60);  // before Skip shows: the key does nothing
    engine().PressBack();
    Frames(1);
    EXPECT_NE(services::AdOverlay::Current(), nullptr);
    Seconds(3);
    engine().PressBack();  // Skip: closed early, no reward
    Frames(2);
    EXPECT_EQ(services::AdOverlay::Current(), nullptr);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(rewarded);

    services::AdOverlay::Options interstitial;
    interstitial.kind = services::AdOverlay::Kind::Interstitial;
    interstitial.length = 2;
    // Set back because the first advert left it true.
    closed = false;
    services::AdOverlay::Open(interstitial, nullptr, [&] { closed = true; });
    engine().PressBack();
    // One second into a 2 s interstitial the key still does nothing. Another 1.5 s passes its
    // length, and the key then closes it.
    Frames(60);
    EXPECT_FALSE(closed);
    Seconds(1.5);  // its close button shows
    engine().PressBack();
    Frames(2);
    EXPECT_TRUE(closed);
    // None of the four key presses went on to the windows, not even the two that had no effect on
    // the advert.
    EXPECT_EQ(Heard(SDKEvent::OnTouchBack), 0);
}

TEST_F(SDKMgrTest, ThePurchaseDialogTakesTheBackKeyAsTheUsersCancel) {
    Listen(SDKEvent::OnTouchBack);
    SDKMgr::I();
    // Each answer is kept, so the comparison below also shows that the callback ran exactly once.
    std::vector<services::PurchaseDialog::Choice> answers;
    services::Product product;
    product.definition.id = "tessa.diamonds.300";
    services::PurchaseDialog::Open(product, [&](auto choice) { answers.push_back(choice); });
    Frames(2);
    engine().PressBack();
    Frames(2);
    EXPECT_EQ(services::PurchaseDialog::Current(), nullptr);
    EXPECT_EQ(answers, std::vector{services::PurchaseDialog::Choice::Cancel});
    EXPECT_EQ(Heard(SDKEvent::OnTouchBack), 0);
    engine().PressBack();  // with the dialog gone the key reaches the windows again
    Frames(2);
    EXPECT_EQ(Heard(SDKEvent::OnTouchBack), 1);
}

TEST_F(SDKMgrTest, EveryChangeOfReachabilityIsAnnouncedAndReloadsVideos) {
    // Listening starts before StartAds(), whose first poll already announces the change from no
    // network to wifi. That is the first of the three payloads.
    Listen(SDKEvent::OnNetChanged);
    testsupport::LogCapture logs;
    StartAds();
    // The failed load leaves the video in need of a reload, so that the network change has
    // something to do.
    net->LastRewarded()->DeliverFailed("No fill.");
    const int created = net->rewardedCreated;
    engine::Device::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    Seconds(2.1);
    engine::Device::SetInternetReachability(NetworkReachability::NotReachable);
    Seconds(2.1);
    // The payload tells whether there is a network, not which kind, so wifi to carrier sends true
    // again.
    const auto payloads = Payloads(SDKEvent::OnNetChanged);
    ASSERT_EQ(payloads.size(), 3u);
    EXPECT_TRUE(std::any_cast<bool>(payloads[0]));
    EXPECT_TRUE(std::any_cast<bool>(payloads[1]));  // wifi -> carrier
    EXPECT_FALSE(std::any_cast<bool>(payloads[2]));
    // Two changes follow the failed load, but only one more rewarded advert is created.
    EXPECT_EQ(net->rewardedCreated, created + 1);
    // The three log texts report, in order, a wifi connection, a connection other than wifi, and
    // no network.
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Log, "当前处于WiFi联网状态"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Log, "当前处于非WiFi联网状态"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Log, "当前网络不可用"));

    // Offline, a loading video does not time out.
    AdMgr::I().PreloadVideo();
    Seconds(10);
    EXPECT_EQ(AdMgr::I().videos[0]->State, AdLoadState::Loading);
}

TEST_F(SDKMgrTest, AResumeReportsTheSecondsSinceFocusWasLost) {
    Listen(SDKEvent::OnAppPause);
    Listen(SDKEvent::OnAppResume);
    SDKMgr::I();
    // Focus goes before the pause, and this is the moment from which the seconds are counted.
    engine::GameObject::BroadcastFocus(false);
    engine::GameObject::BroadcastPause(true);
    // Moves the clock without running frames, so the expected seconds come out exact.
    engine().AdvanceClock(std::chrono::seconds(42));
    engine::GameObject::BroadcastPause(false);
    engine::GameObject::BroadcastFocus(true);
    // Paused again without losing focus first: counted from the last loss of focus.
    engine::GameObject::BroadcastPause(true);
    engine().AdvanceClock(std::chrono::seconds(10));
    engine::GameObject::BroadcastPause(false);
    // Gives the event bus a frame to deliver what was sent.
    Frames(1);
    // There were two pauses but one loss of focus, and the pause event is heard once.
    EXPECT_EQ(Heard(SDKEvent::OnAppPause), 1);
    const auto resumes = Payloads(SDKEvent::OnAppResume);
    ASSERT_EQ(resumes.size(), 2u);
    EXPECT_DOUBLE_EQ(std::any_cast<double>(resumes[0]), 42.0);
    // 42 s from the first pause plus 10 s from the second, as focus was not lost in between.
    EXPECT_DOUBLE_EQ(std::any_cast<double>(resumes[1]), 52.0);
}

TEST_F(SDKMgrTest, TheDeviceBridgeCallsTheUtilClass) {
    // The class has to be known to the bridge double before calls are made on it.
    bridge->AddClass("com.common.utils.Util");
    testsupport::LogCapture logs;
    DeviceMgr::OpenURL("https://example.org/tessa");
    DeviceMgr::ShowTip("Press back again to quit");
    // Each entry is a method name with its arguments in order. ShowTip passes the activity ahead
    // of the text, recorded here as a marker, while OpenUrl passes only the address.
    EXPECT_EQ(bridge->calls, (std::vector<services::RecordedCall>{
                                 {"OpenUrl", {"https://example.org/tessa"}},
                                 {"ShowTip", {"<activity>", "Press back again to quit"}}}));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Log, "安卓提示：Press back again to quit"));
}

TEST_F(SDKMgrTest, ReportsBeforeTheCheckCompletesAreDroppedAndAFailedCheckStillOpensTheGate) {
    EXPECT_EQ(analytics->logLevel, services::AnalyticsLogLevel::Debug);  // SetUp: available
    // SetUp() has already completed a check, so the SDK is reset to get back to the state before
    // one.
    AnalyticsSDK::I().Reset();
    analytics->logLevel.reset();
    engine::Routines::Start(AnalyticsSDK::I().InitAnalytics());
    EXPECT_EQ(analytics->collectionEnabled, true);
    // The login event is sent by InitAnalytics() itself, so it gets out although the check is
    // still open.
    EXPECT_EQ(analytics->EventNames(), std::vector<std::string>{"login"});
    // An event, a key and an attribution report are sent while the gate is shut. The checks at the
    // end find none of them, so they are dropped and not queued for later.
    AnalyticsSDK::I().LogEvent(RecordEvent::LoadingStart);
    AnalyticsSDK::I().SetKeyValue("InitLoadingUI", "Step_003");
    AnalyticsSDK::I().LogAttribution("ad_v_watch_suc", {{"result", "success"}});
    testsupport::LogCapture logs;
    // The log line is written even though the gate is shut.
    AnalyticsSDK::I().LogAdPos("GameUI_again", "success");
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Log, "LogAdPos:pos=GameUI_again,result=success"));

    analytics->CompleteCheck(services::DependencyStatus::UnavailableOther);
    EXPECT_TRUE(AnalyticsSDK::I().IsReady());
    EXPECT_FALSE(analytics->logLevel.has_value());  // debug level only when available
    // The constant is a prefix: with 1005 added, the event name becomes clear_game_1005.
    AnalyticsSDK::I().LogEvent(RecordEvent::ClearGame + "1005", "time", "42");
    AnalyticsSDK::I().LogEvent(RecordEvent::UnlockTab + "2");
    AnalyticsSDK::I().LogPayResult(101, false, "PaymentDeclined");
    EXPECT_EQ(
        analytics->EventNames(),
        (std::vector<std::string>{"login", "clear_game_1005", "unlock_tab_2", "click_buy_result"}));
    EXPECT_EQ(analytics->events[1].parameters, (services::StringPairs{{"time", "42"}}));
    EXPECT_TRUE(analytics->events[2].parameters.empty());
    EXPECT_EQ(analytics->events[3].parameters,
              (services::StringPairs{
                  {"goodsId", "101"}, {"Result", "failed"}, {"errorCode", "PaymentDeclined"}}));
    EXPECT_TRUE(analytics->customKeys.empty());
    EXPECT_TRUE(attribution->events.empty());
}

}  // namespace
}  // namespace sdktest
