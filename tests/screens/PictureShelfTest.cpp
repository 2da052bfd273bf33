// The player's own pictures on the main screen: the tab at the end of the row, a dropped
// picture added with its progress shown, a refused one, removal by a long press or a right
// click with a confirmation, and a tap that opens the picture without an advert.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "MainWorld.h"
#include "core/QLocalization.h"
#include "engine/Input.h"
#include "puzzle/PlayerPictures.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

namespace screenstest {
namespace {

std::string Local(const std::string& key) {
    return QCore::QLocalization::I().Local(key);
}

class PictureShelfTest : public MainWorld {
  protected:
    void SetUp() override {
        MainWorld::SetUp();
        PlayerPictures::MountFolder();
        std::ofstream(boat) << testsupport::ReadFixture("puzzle/pictures/sailboat.svg");
        std::ofstream(page) << "<html>not a picture</html>";
    }
    // Frames until the dropped pictures are added: the conversion takes real time, a headless
    // frame next to none.
    void Drop(const std::filesystem::path& file) {
        engine::Input::InjectDrop(file.string());
        Frames(2);
        WaitForShelf();
    }
    void WaitForShelf() {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (main()->pictureShelf().busy() && std::chrono::steady_clock::now() < until) Frames(1);
        ASSERT_FALSE(main()->pictureShelf().busy());
        Frames(2);
    }
    glm::vec2 Centre(gui::Node* item) {
        const glm::vec2 c = item->LocalToGlobal({item->width() / 2, item->height() / 2});
        return {c.x, 1334 - c.y};
    }
    testsupport::TempDir in;
    std::filesystem::path boat = in.path() / "sail-boat.svg";
    std::filesystem::path page = in.path() / "page.svg";
};

TEST_F(PictureShelfTest, TheTabEndsTheRowAndTellsHowToAddAPicture) {
    OpenMain();
    ASSERT_EQ(main()->tabList->numItems(), main()->maxTabIndex + 2);
    main()->tabList->SetScrollPos(main()->tabList->maxScroll());
    Frames(2);
    TapTab(main()->picturesTabIndex());
    EXPECT_TRUE(main()->picturesListed());
    EXPECT_EQ(main()->tabName->text(), Local("01_main_tab_pictures"));
    EXPECT_EQ(main()->levelList->numItems(), 0);
    gui::Node* panel = main()->contentPane()->GetChild("pictures_panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->visible());
}

TEST_F(PictureShelfTest, ADroppedPictureIsAddedListedAndOpensWithoutAnAdvert) {
    OpenMain();
    engine::Input::InjectDrop(boat.string());
    Frames(1);
    EXPECT_TRUE(main()->pictureShelf().busy());
    EXPECT_TRUE(main()->contentPane()->GetChild("pictures_panel")->visible());
    WaitForShelf();
    ASSERT_TRUE(main()->picturesListed());
    ASSERT_EQ(main()->levelList->numItems(), 1);
    EXPECT_EQ(Level(0)->curInfo->Tip, "Sail boat");
    EXPECT_EQ(PopText(), QCore::QLocalization::I().Local("01_main_pictures_added", "Sail boat"));
    Frames(180);  // the timed message closes itself

    TapLevel(0);
    ASSERT_EQ(game->shown.size(), 1u);
    const auto* level = std::any_cast<Table::TableLevel>(&game->shown[0]);
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(PlayerPictures::Owns(level->ID));
}

TEST_F(PictureShelfTest, ARefusedPictureSaysWhyAndChangesNothing) {
    OpenMain();
    Drop(page);
    EXPECT_NE(PopText().find("not <svg>"), std::string::npos) << PopText();
    EXPECT_TRUE(PlayerPictures::List().empty());
}

TEST_F(PictureShelfTest, ALongPressOrARightClickAsksToRemoveAPicture) {
    OpenMain();
    Drop(boat);
    Frames(180);
    ASSERT_EQ(main()->levelList->numItems(), 1);

    // A right click asks; no keeps the picture.
    const glm::vec2 at = Centre(Level(0));
    engine::Input::DeviceSecondaryClick(at);
    Frames(40);
    EXPECT_EQ(PopText(), QCore::QLocalization::I().Local("01_main_pictures_remove", "Sail boat"));
    Answer(false);
    Frames(40);
    EXPECT_EQ(PlayerPictures::List().size(), 1u);

    // A finger resting on it asks too, and its release opens nothing; yes removes it.
    engine().Touch(0, engine::TouchPhase::Began, at);
    Frames(static_cast<int>(PictureShelf::LongPress * 60) + 5);
    engine().Touch(0, engine::TouchPhase::Ended, at);
    Frames(40);
    EXPECT_TRUE(game->shown.empty());
    EXPECT_EQ(PopText(), QCore::QLocalization::I().Local("01_main_pictures_remove", "Sail boat"));
    Answer(true);
    Frames(40);
    EXPECT_EQ(PopText(), "");
    EXPECT_TRUE(PlayerPictures::List().empty());
    EXPECT_EQ(main()->levelList->numItems(), 0);
}

}  // namespace
}  // namespace screenstest
