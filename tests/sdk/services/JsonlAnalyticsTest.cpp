// The desktop analytics sink writes one JSON line per event, attribution event and custom key
// to analytics.jsonl in the data folder; its dependency check answers after a quarter second of
// the engine's frame time, however fast the frames run.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "sdk/services/JsonlAnalytics.h"
#include "support/HeadlessEngine.h"

namespace services {
namespace {

std::vector<nlohmann::json> Lines() {
    std::vector<nlohmann::json> lines;
    std::ifstream in(JsonlAnalytics::FilePath());
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(JsonlAnalyticsTest, EachReportIsOneJsonLineInTheDataFolder) {
    testsupport::HeadlessEngine engine;
    JsonlAnalytics analytics;
    JsonlAttribution attribution;
    analytics.LogEvent("clear_game_1005", {{"time", "42"}});
    analytics.SetAnalyticsCollectionEnabled(false);
    analytics.LogEvent("dropped", {});
    analytics.SetAnalyticsCollectionEnabled(true);
    attribution.SendEvent("click_buy_result", {{"productId", "tessa.noads"}, {"price", "2.99"}});
    analytics.SetCustomKey("InitLoadingUI", "Step_003");

    EXPECT_EQ(JsonlAnalytics::FilePath().parent_path(), engine.dataDir());
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["type"], "event");
    EXPECT_EQ(lines[0]["name"], "clear_game_1005");
    EXPECT_EQ(lines[0]["params"]["time"], "42");
    EXPECT_EQ(lines[0]["time"], "2024-01-15T12:00:00Z");  // the test clock
    EXPECT_EQ(lines[1]["type"], "attribution");
    EXPECT_EQ(lines[1]["values"]["price"], "2.99");
    EXPECT_EQ(lines[2]["type"], "custom_key");
    EXPECT_EQ(lines[2]["key"], "InitLoadingUI");
    EXPECT_EQ(lines[2]["value"], "Step_003");
}

TEST(JsonlAnalyticsTest, DependencyCheckAnswersAfterAQuarterSecondOfFrameTime) {
    testsupport::HeadlessEngine engine;  // 1/60 s a frame, frames as fast as they run
    JsonlAnalytics analytics;
    int answers = 0;
    analytics.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        EXPECT_EQ(s, DependencyStatus::Available);
        ++answers;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // wall time alone: no answer
    engine.RunFrames(1);
    EXPECT_EQ(answers, 0);
    engine.RunFrames(13);
    EXPECT_EQ(answers, 0);  // 14 frames: 0.233 s
    engine.RunFrames(2);    // 16 frames: past 0.25 s
    EXPECT_EQ(answers, 1);
    engine.RunFrames(30);
    EXPECT_EQ(answers, 1);
}

TEST(JsonlAnalyticsTest, ACheckNotAnsweredWhenTheServiceGoesIsDropped) {
    testsupport::HeadlessEngine engine;
    int answers = 0;
    {
        JsonlAnalytics analytics;
        analytics.CheckAndFixDependenciesAsync([&](DependencyStatus) { ++answers; });
        engine.RunFrames(2);
    }
    engine.RunFrames(30);
    EXPECT_EQ(answers, 0);
}

}  // namespace
}  // namespace services
