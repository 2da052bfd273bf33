// End to end with `tessa --input-script`: what a player meets on the real screens, with the
// simulated services, played by touches and keys at given frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/App.h"
#include "core/LocalKey.h"
#include "engine/SettingsStore.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

class ScriptedPlayTest : public ::testing::Test {
  protected:
    // Runs tessa headless on a fresh data folder with the script; returns the exit code.
    int Play(const std::string& script, std::vector<std::string> more = {}) {
        const std::string file = (_dir.path() / "script.txt").string();
        std::ofstream(file) << script;
        std::vector<std::string> args = {"tessa", "--headless", "--quiet",       "--seed",
                                         "1",     "--data-dir", data().string(), "--input-script",
                                         file};
        args.insert(args.end(), more.begin(), more.end());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        return App::Main(static_cast<int>(argv.size()), argv.data());
    }
    std::filesystem::path data() const { return _dir.path() / "data"; }
    // The level played its finish (the shine that ends it names the level).
    bool Cleared(int level) const {
        for (const auto& [lvl, text] : logs.Messages())
            if (text.find("shiny start") == 0 &&
                text.find("level " + std::to_string(level)) != std::string::npos)
                return true;
        return false;
    }
    std::string Shot(const std::string& name) const { return (_dir.path() / name).string(); }
    testsupport::LogCapture logs;

  private:
    testsupport::TempDir _dir;
};

// Level 1, then its retry by video: the advert comes up over the game screen.
const std::string kOpenAdvert = "at 150 tap 143 465\nat 260 tap 190 104\n";

TEST_F(ScriptedPlayTest, TheBackKeyDuringAnAdvertNeitherReachesTheScreensNorQuits) {
    std::string script = kOpenAdvert;
    // Before its Skip shows, presses do nothing (on the main screen two would quit).
    for (int frame = 300; frame <= 400; frame += 20)
        script += "at " + std::to_string(frame) + " key back\n";
    script += "at 420 screenshot " + Shot("advert.png") + "\n";
    // Past 3 s the key skips: the video is not earned.
    script += "at 480 key back\nat 560 screenshot " + Shot("after.png") + "\nat 561 quit\n";
    ASSERT_EQ(Play(script), 0);
    EXPECT_TRUE(std::filesystem::exists(Shot("after.png")));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Log, "视频广告观看失败~~~"));
    EXPECT_FALSE(logs.Contains(engine::LogLevel::Log, "视频广告观看成功~~~"));
    // The tip of the unearned video is the common pop-up, which has its in-animation.
    EXPECT_FALSE(logs.Contains(engine::LogLevel::Error, "has no Transition"));
}

TEST_F(ScriptedPlayTest, ARunThatEndsBeforeAScriptsScreenshotFails) {
    EXPECT_EQ(Play("at 5 quit\nat 10 screenshot " + Shot("late.png") + "\n"), 1);
    EXPECT_FALSE(std::filesystem::exists(Shot("late.png")));
}

// A screenshot that cannot be written (its folder is a file) fails the run too.
TEST_F(ScriptedPlayTest, AScriptsScreenshotThatCannotBeWrittenFails) {
    std::ofstream(Shot("taken")) << "a file, not a folder";
    EXPECT_EQ(Play("at 3 screenshot " + Shot("taken/shot.png") + "\nat 5 quit\n"), 1);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "cannot write the screenshot"));
    EXPECT_EQ(Play("at 3 screenshot " + Shot("shot.png") + "\nat 5 quit\n"), 0);
}

// --view-level of a level that does not exist says so and exits 1, not an empty window.
TEST_F(ScriptedPlayTest, ViewingALevelThatDoesNotExistFails) {
    auto view = [&](const std::string& level) {
        std::vector<std::string> args = {"tessa",         "--headless",   "--quiet",
                                         "--frames",      "120",          "--data-dir",
                                         data().string(), "--view-level", level};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        return App::Main(static_cast<int>(argv.size()), argv.data());
    };
    EXPECT_EQ(view("/level/99999"), 1);
    EXPECT_EQ(view("/level/1001"), 0);
}

// Offline, a video request ends at once as not watched (its tip, not a wait that never ends);
// once the network is back the next request plays the advert.
TEST_F(ScriptedPlayTest, AVideoAskedForOfflineEndsAndWorksOnceTheNetworkIsBack) {
    const std::string script = kOpenAdvert +
                               "at 400 tap 375 850\n"  // Back on the tip of the failed video
                               "at 410 network on\n"
                               "at 900 tap 190 104\n"
                               "at 960 quit\n";
    ASSERT_EQ(Play(script, {"--offline"}), 0);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Log,
                              "LogAdPos:pos=GameUI_again,result=failed：LoadFailed"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Log, "LogAdPos:pos=GameUI_again,result=success"));
}

// Turns the set in short pushes (of a key held, or the pad's stick) with a rest after each, for
// a whole turn and more: whatever the start view, one rest falls inside the clear angle.
std::string Pushes(int from, const std::string& push) {
    std::string script;
    for (int i = 0; i < 90; ++i)
        script += "at " + std::to_string(from + 20 * i) + " " + push + "\n";
    return script;
}

// The main screen's focus starts on the chosen tab (tab 1); below it stands the first level.
const std::string kLevelOneByKeys = "at 140 key Tab\nat 150 key Down\nat 160 key Return\n";

TEST_F(ScriptedPlayTest, LevelOneIsSolvedWithTheArrowKeysAlone) {
    const std::string script = kLevelOneByKeys + Pushes(280, "hold Right 4") + "at 2100 quit\n";
    ASSERT_EQ(Play(script), 0);
    EXPECT_TRUE(Cleared(1001));
}

// The ring starts on tab 1; one step back are the diamonds, which open the shop; there Tab goes
// from the close button to the packs, and the store's dialog opens with Buy focused.
TEST_F(ScriptedPlayTest, APackIsBoughtInTheShopWithTabAndEnterAlone) {
    const std::string script =
        "at 140 key Tab\nat 145 key Shift+Tab\nat 150 key Return\n"  // the shop
        "at 250 key Tab\nat 260 key Tab\nat 270 key Return\n"        // 1000 diamonds
        "at 350 key Return\n"                                        // Buy
        "at 450 quit\n";
    ASSERT_EQ(Play(script), 0);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Log, "IAP 购买成功: tessa.diamonds.1000"));
}

// A pad alone: the shoulder button shows the ring on tab 1, the D-pad goes down to level 1, A
// opens it, the stick solves it (the pad rumbles at the finish), B goes back to the main screen,
// where B twice quits: the run ends before the screenshot of a later frame.
TEST_F(ScriptedPlayTest, APadSolvesLevelOneAndBacksOut) {
    const std::string script =
        "at 140 pad rightshoulder\nat 150 pad dpdown\n"
        "at 160 pad a\n" +
        Pushes(280, "stick 1 0 4") +
        "at 2150 pad b\nat 2250 pad b\nat 2260 pad b\n"
        "at 2400 screenshot " +
        Shot("late.png") + "\nat 2401 quit\n";
    EXPECT_EQ(Play(script), 1);
    EXPECT_FALSE(std::filesystem::exists(Shot("late.png")));
    EXPECT_TRUE(Cleared(1001));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Log, "rumble on 0 game pad(s)"));
}

// --lang is a choice like one in the language panel: used and stored on a data folder that
// holds another, and kept by the runs after it.
TEST_F(ScriptedPlayTest, ALanguageOnTheCommandLineIsUsedAndStored) {
    auto stored = [this] {
        auto& store = engine::SettingsStore::I();
        store.Open(data());
        const int id = store.getInt(LocalKey::LANGUAGE, 0);
        store.Close();
        return id;
    };
    ASSERT_EQ(Play("at 5 quit\n", {"--lang", "en"}), 0);
    EXPECT_EQ(stored(), 1);
    ASSERT_EQ(Play("at 5 quit\n", {"--lang", "de"}), 0);
    EXPECT_EQ(stored(), 8);  // German
    ASSERT_EQ(Play("at 5 quit\n"), 0);
    EXPECT_EQ(stored(), 8);
}

}  // namespace
