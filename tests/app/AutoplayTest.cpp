// End to end: `tessa --headless --autoplay --frames N` plays from a fresh start, through the
// loading screen and the main screen, and the stored record shows the first levels cleared.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "core/LocalKey.h"
#include "data/LevelStatus.h"
#include "data/LocalData.h"
#include "engine/SettingsStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

// The statuses of the record's level entries, by level id, in the record's order.
std::vector<std::pair<int, int>> StoredLevels(const std::string& record) {
    std::vector<std::pair<int, int>> levels;
    const auto user = nlohmann::json::parse(record);
    const auto extra = nlohmann::json::parse(user.at("Extra").get<std::string>());
    for (const auto& entry : extra.at("CompLevel").at("levelList"))
        levels.emplace_back(entry.at("ID").get<int>(), entry.at("status").get<int>());
    return levels;
}

TEST(AutoplayTest, AHeadlessRunClearsTheFirstLevelsInOrder) {
    testsupport::TempDir data;
    testsupport::LogCapture logs;
    const std::string dir = data.path().string();
    std::vector<std::string> args = {"tessa", "--headless", "--autoplay", "--frames",
                                     "500",   "--data-dir", dir,          "--seed",
                                     "7",     "--quiet"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    ASSERT_EQ(App::Main(static_cast<int>(argv.size()), argv.data()), 0);

    ASSERT_TRUE(engine::SettingsStore::I().Open(data.path()));
    const std::string record =
        engine::SettingsStore::I().getString(LocalKey::DATA_KEY + LocalData::DefaultAccount, "");
    engine::SettingsStore::I().Close();
    ASSERT_FALSE(record.empty());
    const auto levels = StoredLevels(record);
    ASSERT_GE(levels.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(levels[i].first, 1001 + i);
        EXPECT_EQ(levels[i].second, static_cast<int>(LevelStatus::Clear1)) << levels[i].first;
    }
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Log, "autoplay: cleared level 1001"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Log, "autoplay: cleared level 1002"));
    // Fast headless frames report what a played run would, from the first game on.
    std::ifstream analytics(data.path() / "analytics.jsonl");
    std::vector<std::string> events;
    for (std::string line; std::getline(analytics, line);)
        events.push_back(nlohmann::json::parse(line).value("name", ""));
    for (const char* name : {"first_game", "clear_game_1001", "clear_game_1002"})
        EXPECT_NE(std::find(events.begin(), events.end(), name), events.end()) << name;
    // A run logs no error (every window layout has its in-animation, pop-ups included).
    for (const auto& [level, message] : logs.Messages())
        EXPECT_NE(level, engine::LogLevel::Error) << message;
}

}  // namespace
