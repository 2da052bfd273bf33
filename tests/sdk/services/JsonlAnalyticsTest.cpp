// The desktop analytics sink writes one JSON line per event, attribution event and custom key
// to analytics.jsonl in the data folder; its dependency check answers on another thread.
#include <gtest/gtest.h>

#include <atomic>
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

TEST(JsonlAnalyticsTest, DependencyCheckAnswersAvailableOnAnotherThread) {
    JsonlAnalytics analytics;
    std::atomic<bool> done{false};
    std::thread::id answeredOn;
    analytics.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
        answeredOn = std::this_thread::get_id();
        EXPECT_EQ(s, DependencyStatus::Available);
        done = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(done);
    EXPECT_NE(answeredOn, std::this_thread::get_id());
}

}  // namespace
}  // namespace services
