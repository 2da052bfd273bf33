// The input script: what each command becomes frame by frame, the line named when a line is
// wrong, and a whole run of `tessa --input-script` that taps into a level and takes pictures.
#include "app/InputScript.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "support/TempDir.h"

namespace {

using Kind = InputScript::Kind;
using engine::TouchPhase;

// Script lines need not be in frame order: the drag at 200 is written before the tap at 120, yet
// the tap's steps must come first. The comment line and the blank line yield no steps.
TEST(InputScriptTest, CommandsBecomeStepsInFrameOrder) {
    const InputScript script = InputScript::Parse(
        "# a comment line\n"
        "\n"
        "at 200 drag 300 700 500 700 2   # right\n"
        "at 120 tap 375 600\n"
        "at 260 key back\n"
        "at 261 key F9\n"
        "at 262 network off\n"
        "at 300 screenshot out/shop.png\n"
        "at 400 quit\n"
        "at 401 drop my pictures/boat.svg  # dropped\n");
    const auto& s = script.steps();
    // Two steps for the tap, four for the drag, two for each of the two keys, and one each for
    // network, screenshot, quit and drop make 14. This is an ASSERT because the indexing below
    // would run past the end of a shorter list.
    ASSERT_EQ(s.size(), 14u);
    // The tap: down in its frame, up in the next.
    EXPECT_EQ(s[0].frame, 120);
    EXPECT_EQ(s[0].phase, TouchPhase::Began);
    EXPECT_EQ(s[0].position, glm::vec2(375, 600));
    EXPECT_EQ(s[1].frame, 121);
    EXPECT_EQ(s[1].phase, TouchPhase::Ended);
    // The drag: down at the start, even moves, up a frame after the last move.
    const std::vector<std::pair<int, glm::vec2>> drag = {
        {200, {300, 700}}, {201, {400, 700}}, {202, {500, 700}}, {203, {500, 700}}};
    const TouchPhase phases[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                 TouchPhase::Ended};
    // The 2-frame drag covers 200 units in x, so its first move lands at 300 + 200 * 1/2 = 400 in
    // frame 201 and the second at 500 in frame 202. The release in frame 203 repeats the last
    // position.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s[2 + i].kind, Kind::Touch);
        EXPECT_EQ(s[2 + i].frame, drag[i].first);
        EXPECT_EQ(s[2 + i].position, drag[i].second);
        EXPECT_EQ(s[2 + i].phase, phases[i]);
    }
    // A key: down in its frame, up in the next.
    EXPECT_EQ(s[6].key, SDLK_ESCAPE);
    EXPECT_TRUE(s[6].down);
    EXPECT_EQ(s[7].key, SDLK_ESCAPE);
    EXPECT_FALSE(s[7].down);
    // The release of "back" falls in frame 261, the same frame as the F9 press written on the next
    // line. Its lower index pins how ties resolve: steps of one frame keep the order of their
    // script lines. The F9 release and "network off" meet the same way in frame 262.
    EXPECT_EQ(s[7].frame, 261);
    EXPECT_EQ(s[8].key, SDLK_F9);
    EXPECT_EQ(s[9].frame, 262);
    EXPECT_EQ(s[10].kind, Kind::Network);
    EXPECT_FALSE(s[10].online);
    EXPECT_EQ(s[11].file, "out/shop.png");
    EXPECT_EQ(s[12].kind, Kind::Quit);
    EXPECT_EQ(s[12].frame, 400);
    EXPECT_EQ(s[13].kind, Kind::Drop);
    // The file name runs to the end of the line, inner spaces included, but the trailing comment
    // and the blanks before it are cut off.
    EXPECT_EQ(s[13].file, "my pictures/boat.svg");
}

TEST(InputScriptTest, HoldsTheWheelAndThePadBecomeSteps) {
    const InputScript script = InputScript::Parse(
        "at 10 hold Shift+Tab 5\n"
        "at 20 wheel 375 700 -2\n"
        "at 21 wheel 100 200 0 1.5\n"
        "at 30 pad dpdown\n"
        "at 40 stick 1 -0.5 20\n");
    const auto& s = script.steps();
    ASSERT_EQ(s.size(), 8u);
    EXPECT_EQ(s[0].kind, Kind::Key);
    EXPECT_EQ(s[0].key, SDLK_TAB);
    EXPECT_EQ(s[0].mods, engine::KeyModShift);
    EXPECT_TRUE(s[0].down);
    // A hold is released FRAMES after its press, 10 + 5 = 15, where a plain key goes up in the
    // next frame.
    EXPECT_EQ(s[1].frame, 15);
    EXPECT_FALSE(s[1].down);
    EXPECT_EQ(s[2].kind, Kind::Wheel);
    EXPECT_EQ(s[2].position, glm::vec2(375, 700));
    // The script gives DY first and an optional DX after it, while notches is (x, y). So "-2"
    // becomes (0, -2), and "0 1.5" below becomes (1.5, 0).
    EXPECT_EQ(s[2].notches, glm::vec2(0, -2));
    EXPECT_EQ(s[3].notches, glm::vec2(1.5f, 0));
    EXPECT_EQ(s[4].kind, Kind::Pad);
    EXPECT_EQ(s[4].key, static_cast<int>(engine::PadButton::DPadDown));
    EXPECT_TRUE(s[4].down);
    EXPECT_EQ(s[5].frame, 31);
    EXPECT_FALSE(s[5].down);
    // The stick: pushed in its frame, let go after FRAMES.
    EXPECT_EQ(s[6].kind, Kind::Stick);
    EXPECT_EQ(s[6].position, glm::vec2(1, -0.5f));
    // Pushed in frame 40 for 20 frames, the stick returns to the centre in frame 60 through a
    // second step of the same kind.
    EXPECT_EQ(s[7].frame, 60);
    EXPECT_EQ(s[7].position, glm::vec2(0, 0));
}

TEST(InputScriptTest, ABadLineIsNamedByItsNumber) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"tap 1 2", "line 2: expected \"at FRAME COMMAND ...\""},
        {"at x tap 1 2", "line 2: frame is not a number: x"},
        {"at 0 tap 1 2", "line 2: frames count from 1"},
        {"at 5 tap 1", "line 2: expected \"tap X Y\""},
        {"at 5 tap 1 2y", "line 2: y is not a number: 2y"},
        {"at 5 drag 1 2 3 4", "line 2: expected \"drag X1 Y1 X2 Y2 FRAMES\""},
        {"at 5 drag 1 2 3 4 0", "line 2: a drag lasts at least one frame"},
        {"at 5 key nosuchkey", "line 2: unknown key: nosuchkey"},
        {"at 5 key Shift+", "line 2: unknown key: Shift+"},
        {"at 5 hold Right", "line 2: expected \"hold KEY FRAMES\""},
        {"at 5 hold Right 0", "line 2: it lasts at least one frame"},
        {"at 5 wheel 1 2", "line 2: expected \"wheel X Y DY\" or \"wheel X Y DY DX\""},
        {"at 5 pad z", "line 2: unknown pad button: z"},
        {"at 5 stick 2 0 10", "line 2: the stick goes from -1 to 1: 2"},
        {"at 5 network maybe", "line 2: expected \"network on\" or \"network off\""},
        {"at 5 screenshot", "line 2: expected \"screenshot FILE.png\""},
        {"at 5 quit now", "line 2: expected \"quit\""},
        {"at 5 drop  # nothing", "line 2: expected \"drop FILE\""},
        {"at 5 jump", "line 2: unknown command: jump"},
    };
    for (const auto& [line, message] : cases) {
        try {
            // The bad line sits between two good ones, so the expected number 2 shows that lines
            // are counted from 1 and that the error belongs to the line itself.
            InputScript::Parse("at 1 tap 10 10\n" + line + "\nat 9 quit\n");
            // Reached only when Parse returns without throwing, which would otherwise let the case
            // pass unnoticed.
            ADD_FAILURE() << "accepted: " << line;
        } catch (const InputScript::Error& e) {
            EXPECT_EQ(e.line(), 2) << line;
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

// The pointers in argv refer to the strings in args, so they are collected only after the insert,
// which may move the strings. Taking args by value keeps these buffers alive and writable until
// App::Main returns.
int RunTessa(std::vector<std::string> args) {
    args.insert(args.begin(), "tessa");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return App::Main(static_cast<int>(argv.size()), argv.data());
}

TEST(InputScriptTest, ABadScriptIsABadArgument) {
    testsupport::TempDir dir;
    const std::string file = (dir.path() / "bad.txt").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // run opens the file.
    std::ofstream(file) << "at 10 tap 1 2\nat 20 drag 1\n";
    EXPECT_EQ(RunTessa({"--headless", "--quiet", "--input-script", file}), 2);
    // A script that does not exist ends with the same exit code as one that does not parse.
    EXPECT_EQ(RunTessa({"--headless", "--quiet", "--input-script", file + ".missing"}), 2);
}

// Tapping the first level card opens the game screen: the two pictures differ, and the run
// ends at the script's quit, well before --frames.
TEST(InputScriptTest, AScriptPlaysTheGameAndTakesPictures) {
    testsupport::TempDir dir;
    const auto shots = dir.path() / "shots";
    const std::string file = (dir.path() / "play.txt").string();
    // The picture and the tap share frame 150, with the picture's line first. The tap is released
    // in 151, which leaves the game screen over a hundred frames to appear before the second
    // picture in 260.
    std::ofstream(file) << "at 150 screenshot " << (shots / "main.png").string() << "\n"
                        << "at 150 tap 143 465\n"
                        << "at 260 screenshot " << (shots / "game.png").string() << "\n"
                        << "at 261 quit\n";
    ASSERT_EQ(RunTessa({"--headless", "--quiet", "--frames", "2000", "--seed", "1", "--data-dir",
                        (dir.path() / "data").string(), "--input-script", file}),
              0);
    // The test never creates the shots directory, so the run has to. These checks must stop the
    // test on failure: a missing file would read as empty below and count as a different picture.
    ASSERT_TRUE(std::filesystem::exists(shots / "main.png"));
    ASSERT_TRUE(std::filesystem::exists(shots / "game.png"));
    auto bytes = [](const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    EXPECT_NE(bytes(shots / "main.png"), bytes(shots / "game.png"));
}

}  // namespace
