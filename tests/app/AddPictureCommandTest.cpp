// `tessa --add-picture`: a good picture is stored; each bad file is refused with its reason and
// leaves the data folder as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>

#include "app/AddPictureCommand.h"
#include "engine/SettingsStore.h"
#include "puzzle/PlayerPictures.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

namespace {

using Snapshot = std::map<std::string, std::string>;

// Maps each path below `dir` to its bytes. Folders are listed too, with a fixed marker as their
// content, so that even an empty folder left behind makes two snapshots differ.
Snapshot Files(const std::filesystem::path& dir) {
    Snapshot files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
        std::ifstream in(e.path(), std::ios::binary);
        files[e.path().lexically_relative(dir).string()] =
            e.is_regular_file() ? std::string(std::istreambuf_iterator<char>(in), {}) : "<dir>";
    }
    return files;
}

void Write(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

TEST(AddPictureCommandTest, AddsAPictureAndRefusesBadFilesLeavingTheDataFolderAsItWas) {
    testsupport::TempDir data, in;
    const auto boat = in.path() / "sail-boat.svg";
    Write(boat, testsupport::ReadFixture("puzzle/pictures/sailboat.svg"));
    ASSERT_EQ(AddPictureCommand::Main(data.path(), boat, 0), 0);
    ASSERT_TRUE(engine::SettingsStore::I().Open(data.path()));
    const auto pictures = PlayerPictures::List();
    // The store is open only for the listing and is closed before the command runs on the same
    // folder again.
    engine::SettingsStore::I().Close();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].name, "Sail boat");

    Write(in.path() / "page.svg", "<html><body>not a picture</body></html>");
    Write(in.path() / "words.svg",
          "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 9 9'><text>hi</text></svg>");
    // 5 << 20 is 5,242,880 bytes of blanks, and the refusal must name the size, not the content.
    Write(in.path() / "huge.svg", std::string(5 << 20, ' '));
    // "." leads to the input folder itself, a path that exists but is no file. The last case takes
    // the picture that was accepted above, so only the piece count of 200 can be the reason for
    // its refusal.
    const struct {
        std::string file;
        int pieces;
        const char* reason;
    } cases[] = {
        {"missing.svg", 0, "not a readable file"},
        {".", 0, "not a readable file"},
        {"page.svg", 0, "not <svg>"},
        {"words.svg", 0, "nothing in the picture can be filled"},
        {"huge.svg", 0, "too large"},
        {"sail-boat.svg", 200, "5 to 160 pieces"},
    };
    // Taken after the good picture was stored, so each refusal must leave that picture untouched
    // as well.
    const Snapshot before = Files(data.path());
    for (const auto& c : cases) {
        // Captured anew for each case, so that a reason printed for an earlier file cannot satisfy
        // a later one.
        testing::internal::CaptureStderr();
        EXPECT_EQ(AddPictureCommand::Main(data.path(), in.path() / c.file, c.pieces), 1) << c.file;
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(c.reason), std::string::npos) << c.file << ": " << err;
        EXPECT_EQ(Files(data.path()), before) << c.file;
    }
}

}  // namespace
