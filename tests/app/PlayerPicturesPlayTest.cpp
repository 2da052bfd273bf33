// End to end: a picture added by the flag and one dropped on the window (input script) are
// played to their clear by the built-in player; their clears stay with the pictures and the
// player record knows nothing of them. Removing a picture from the main screen.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "core/LocalKey.h"
#include "data/LocalData.h"
#include "engine/SettingsStore.h"
#include "puzzle/PlayerPictures.h"
#include "support/Fixtures.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

int RunTessa(std::vector<std::string> args) {
    args.insert(args.begin(), "tessa");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return App::Main(static_cast<int>(argv.size()), argv.data());
}

TEST(PlayerPicturesPlayTest, AddedAndDroppedPicturesArePlayedToTheirClear) {
    testsupport::TempDir data, in;
    const std::string dir = data.path().string();
    const auto boat = (in.path() / "boat.svg").string();
    const auto ship = (in.path() / "ship.svg").string();
    std::ofstream(boat) << testsupport::ReadFixture("puzzle/pictures/sailboat.svg");
    std::ofstream(ship) << testsupport::ReadFixture("puzzle/pictures/sailboat.svg");
    const auto script = (in.path() / "drop.txt").string();
    std::ofstream(script) << "at 1 drop " << ship << "\n";
    // Headless frames cost next to nothing while the picture converts in real time: the frame
    // count is only a bound, the built-in player quits once everything listed is cleared.

    ASSERT_EQ(RunTessa({"--data-dir", dir, "--add-picture", boat, "--pieces", "8", "--quiet"}), 0);
    testsupport::LogCapture logs;
    ASSERT_EQ(RunTessa({"--headless", "--autoplay", "--frames", "200000", "--data-dir", dir,
                        "--input-script", script, "--seed", "7", "--quiet"}),
              0);

    ASSERT_TRUE(engine::SettingsStore::I().Open(data.path()));
    const auto pictures = PlayerPictures::List();
    const std::string record =
        engine::SettingsStore::I().getString(LocalKey::DATA_KEY + LocalData::DefaultAccount, "");
    engine::SettingsStore::I().Close();
    ASSERT_EQ(pictures.size(), 2u);
    for (const PlayerPicture& p : pictures) {
        EXPECT_TRUE(p.cleared) << p.name;
        EXPECT_TRUE(logs.Contains(engine::LogLevel::Log,
                                  "autoplay: cleared level " + std::to_string(p.id)));
        EXPECT_EQ(record.find(std::to_string(p.id)), std::string::npos) << record;
    }
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Log, "autoplay: no open level left to play"));
    for (const auto& [level, message] : logs.Messages())
        EXPECT_NE(level, engine::LogLevel::Error) << message;
}

}  // namespace
