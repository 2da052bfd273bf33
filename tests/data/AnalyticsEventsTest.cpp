/*
 * Checks which analytics events the level actions report. The fixture puts a scripted analytics
 * service in place, brings the SDK up through its dependency check and empties the event list, so
 * that the tests see their own events alone.
 */
#include <gtest/gtest.h>

#include "data/CompLevel.h"
#include "data/DataTest.h"
#include "data/LocalData.h"
#include "data/NetUtils.h"
#include "data/UnlockType.h"
#include "engine/Routine.h"
#include "sdk/AnalyticsSDK.h"
#include "sdk/services/PlatformServices.h"
#include "sdk/services/ScriptedAnalytics.h"

using datatest::DataTest;

namespace {

class AnalyticsEventsTest : public DataTest {
  protected:
    AnalyticsEventsTest() {
        analytics = &services::PlatformServices::Install<services::ScriptedAnalytics>();
        engine::Routines::Start(AnalyticsSDK::I().InitAnalytics());
        // The check is answered after InitAnalytics has been started. Events logged during startup
        // are dropped on the next line, since the tests compare exact counts.
        analytics->CompleteCheck(services::DependencyStatus::Available);
        analytics->events.clear();
    }
    services::ScriptedAnalytics* analytics = nullptr;
};

TEST_F(AnalyticsEventsTest, ClearsAndPaidUnlocksAreReportedByName) {
    NetUtils::ClearGameLevel(1001, 42);
    ASSERT_EQ(analytics->Events("clear_game_1001").size(), 1u);
    EXPECT_EQ(analytics->Events("clear_game_1001")[0].parameters,
              (services::StringPairs{{"time", "42"}}));

    // Exactly the price of level 1003, so the unlock goes through and leaves nothing.
    LocalData::GetUser("").addDiamond(30);
    NetUtils::UnlockGame(UnlockType::Level, 1003, false);  // a diamond level
    NetUtils::UnlockGame(UnlockType::Level, 1004, false);  // a video level, after its video
    EXPECT_EQ(analytics->Events("diamond_unlock_level").size(), 1u);
    EXPECT_EQ(analytics->Events("ad_unlock_level").size(), 1u);

    NetUtils::ClearGameLevel(4242, 1);  // not a level: no report
    EXPECT_TRUE(analytics->Events("clear_game_4242").empty());
}

}  // namespace
