// The player's pictures in the data folder: adding, listing, clears, removing, what an
// interrupted write leaves, and replacing them all from a progress file.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/AtomicFile.h"
#include "engine/Resources.h"
#include "engine/SettingsStore.h"
#include "puzzle/LevelPicture.h"
#include "puzzle/PictureImport.h"
#include "puzzle/PlayerPictures.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

const std::string kSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 32 32'><rect width='32' height='32' "
    "fill='#2255aa'/><circle cx='16' cy='16' r='8' fill='gold'/></svg>";

// Gives each test its own data folder by opening the settings store on a fresh temporary
// directory. The store and the resources are reached through statics that outlive a test, so
// TearDown resets both. As dir is a member, it is destroyed only after TearDown has closed the
// store.
class PlayerPicturesTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(engine::SettingsStore::I().Open(dir.path())); }
    void TearDown() override {
        engine::SettingsStore::I().Close();
        engine::Resources::Reset();
    }
    // Stores the name, level and count the import returned, as the game's text may differ from the
    // name passed in.
    PlayerPicture Add(const std::string& name) {
        const PictureImport::Result r = PictureImport::Convert(kSvg, name, 0);
        return PlayerPictures::Add(r.name, r.level, r.pieces);
    }
    testsupport::TempDir dir;
};

TEST_F(PlayerPicturesTest, AddedPicturesListInOrderAndPlayAsLevelsOfTheirOwnIds) {
    EXPECT_TRUE(PlayerPictures::List().empty());
    const PlayerPicture boat = Add("Boat");
    const PlayerPicture cat = Add("Cat");
    ASSERT_EQ(PlayerPictures::List().size(), 2u);
    EXPECT_EQ(PlayerPictures::List()[0].name, "Boat");
    EXPECT_EQ(cat.id, boat.id + 1);
    EXPECT_TRUE(PlayerPictures::Owns(boat.id));
    EXPECT_FALSE(PlayerPictures::Owns(1132));

    // Has to come before the Load below, which finds the level's address through the resources;
    // TearDown undoes it.
    PlayerPictures::MountFolder();
    const Table::TableLevel level = PlayerPictures::Level(cat);
    EXPECT_EQ(level.ID, cat.id);
    EXPECT_EQ(level.Tip, "Cat");
    const LevelPictureData data = LevelPicture::Load(level.Address, false);
    ASSERT_TRUE(data.ok()) << data.error;
    // The stored count must match the shapes actually in the level file.
    EXPECT_EQ(static_cast<int>(data.shapes.size()), cat.pieces);
}

TEST_F(PlayerPicturesTest, ClearsAreKeptAndRemovedIdsAreNotUsedAgain) {
    const PlayerPicture boat = Add("Boat");
    PlayerPictures::MarkCleared(boat.id);
    EXPECT_TRUE(PlayerPictures::Find(boat.id)->cleared);
    EXPECT_TRUE(PlayerPictures::Remove(boat.id));
    // A second removal reports that there was nothing to remove.
    EXPECT_FALSE(PlayerPictures::Remove(boat.id));
    EXPECT_FALSE(
        std::filesystem::exists(PlayerPictures::Folder() / (std::to_string(boat.id) + ".json")));
    // The list is empty by now, so the next id cannot be taken from the pictures still present; it
    // has to be remembered across the removal.
    EXPECT_GT(Add("Cat").id, boat.id);
}

TEST_F(PlayerPicturesTest, WhatAnInterruptedWriteLeftIsRemovedAndAnUnreadableIndexKept) {
    Add("Boat");
    const auto folder = PlayerPictures::Folder();
    // A picture file that the index does not mention, as left when writing stops before the index
    // is updated.
    std::ofstream(folder / "2000000.json") << "{}";
    std::ofstream(engine::AtomicFile::TemporaryOf(folder / "index.json")) << "{";
    // List also does the cleaning, so the two checks for leftover files must follow this call.
    EXPECT_EQ(PlayerPictures::List().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder / "2000000.json"));
    EXPECT_FALSE(std::filesystem::exists(engine::AtomicFile::TemporaryOf(folder / "index.json")));

    std::ofstream(folder / "index.json") << "not json";
    // Capturing has to begin before List, which logs the error while it reads the index.
    testsupport::LogCapture logs;
    EXPECT_TRUE(PlayerPictures::List().empty());
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "is unreadable"));
    int kept = 0;
    // Counts by prefix, since the name the index is kept under may go on after "unreadable".
    for (const auto& e : std::filesystem::directory_iterator(folder))
        kept += e.path().filename().string().rfind("index.json.unreadable", 0) == 0;
    EXPECT_EQ(kept, 1);
}

TEST_F(PlayerPicturesTest, ExportedPicturesReplaceOthersAndTheReplacedAreKept) {
    Add("Boat");
    PlayerPictures::MarkCleared(PlayerPictures::List()[0].id);
    // Taken while only Boat exists, already cleared. Cat is added afterwards, so Replace has to
    // drop it and bring back Boat with its clear.
    const nlohmann::json exported = PlayerPictures::Export();
    ASSERT_EQ(exported.size(), 1u);
    Add("Cat");
    const std::string backup = PlayerPictures::Replace(exported, "20260101000000");
    ASSERT_FALSE(backup.empty());
    // The returned text is the path of a folder holding the replaced pictures, with their index.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(backup) / "index.json"));
    const auto list = PlayerPictures::List();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].name, "Boat");
    EXPECT_TRUE(list[0].cleared);
}

TEST_F(PlayerPicturesTest, BadExportedPicturesAreRefusedAndChangeNothing) {
    Add("Boat");
    const nlohmann::json good = PlayerPictures::Export()[0];
    // The bad entries start as copies of a good one, so each differs from it only in its level.
    nlohmann::json noLevel = good;
    noLevel.erase("level");
    nlohmann::json badLevel = good;
    badLevel["level"] = "{\"Name\": 1}";
    const nlohmann::json tooMany(
        std::vector<nlohmann::json>(PlayerPictures::MaxPictures + 1, good));
    // The four are an object where an array is needed, an entry without its level, a good entry
    // followed by one whose level cannot be read, and one picture more than MaxPictures. A single
    // bad entry is enough to refuse the whole list.
    for (const nlohmann::json& pictures :
         {nlohmann::json::object(), nlohmann::json::array({noLevel}),
          nlohmann::json::array({good, badLevel}), tooMany}) {
        EXPECT_THROW(PlayerPictures::Replace(pictures, "20260101000000"), std::runtime_error)
            << pictures.dump().substr(0, 80);
        EXPECT_EQ(PlayerPictures::List().size(), 1u);
    }
}

}  // namespace
