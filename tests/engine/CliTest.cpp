// The tessa program as a user runs it: exit codes, messages, what a headless run leaves behind.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include "BuildPaths.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/DataDirLock.h"
#include "support/TempDir.h"

namespace {

// code is the exit status, or -1 when the shell did not exit normally, for example when a signal
// ended it. err holds all the text written to stderr.
struct Result {
    int code;
    std::string err;
};

// gtest builds a fresh fixture for each test, so each one gets its own TempDir and sees no data
// folder or screenshot of another.
class CliTest : public ::testing::Test {
  protected:
    // Runs tessa with `args` (and `env` assignments before it) in a shell; stderr is captured.
    Result Run(const std::string& args, const std::string& env = "") {
        auto errFile = dir.path() / "stderr.txt";
        // The cd makes relative names such as shot.png land in the temp folder. env stands
        // unquoted before the program, so it can be VAR='value' or an env -u command. args is
        // unquoted too, so a path inside it must bring its own quotes, as DataDir() does.
        std::string cmd = "cd '" + dir.path().string() + "' && " + env + " '" +
                          std::string(TESSA_BINARY_DIR) + "/tessa' " + args + " >/dev/null 2>'" +
                          errFile.string() + "'";
        int status = std::system(cmd.c_str());
        std::ifstream in(errFile);
        std::stringstream err;
        err << in.rdbuf();
        // std::system returns a wait status, not an exit code, so the code has to be unpacked with
        // WEXITSTATUS, which is only meaningful after WIFEXITED.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err.str()};
    }
    std::string DataDir() const { return "--data-dir '" + (dir.path() / "data").string() + "'"; }
    testsupport::TempDir dir;
};

TEST_F(CliTest, BadArgumentsExitTwoWithUsage) {
    // Each bad argument runs in a command of its own, so a failure names the one that was let
    // through. The window sizes cover a missing height, a zero width and a word.
    for (const char* args : {"--no-such-flag", "--frames abc", "--frames -3", "--lang Klingon",
                             "stray", "--window 600x", "--window 0x800", "--window big"}) {
        Result r = Run(std::string("--headless ") + args + " " + DataDir());
        EXPECT_EQ(r.code, 2) << args;
        EXPECT_NE(r.err.find("Usage:"), std::string::npos) << args << ": " << r.err;
    }
}

TEST_F(CliTest, HeadlessRunOfNFramesExitsZeroAndWritesTheScreenshot) {
    Result r =
        Run("--headless --quiet --frames 5 --screenshot shot.png --seed 3 --lang de " + DataDir());
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "shot.png"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "settings.db"));
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "data" / "tessa.log"));
}

// --window sizes a headless run's frame (a window's size in points).
TEST_F(CliTest, TheWindowFlagSizesTheHeadlessFrame) {
    // --fullscreen is given as well and must not change the size asked for.
    Result r =
        Run("--headless --quiet --frames 2 --window 600x1000 --fullscreen --screenshot "
            "shot.png " +
            DataDir());
    ASSERT_EQ(r.code, 0) << r.err;
    std::ifstream png(dir.path() / "shot.png", std::ios::binary);
    // A PNG starts with an 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type,
    // so the width is at byte 16 and the height at byte 20; 24 bytes reach the end of both.
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG numbers are big-endian: 600 is stored as 0, 0, 2, 88, and 2 * 256 + 88 = 600.
    auto number = [&](int at) {
        return header[at] << 24 | header[at + 1] << 16 | header[at + 2] << 8 | header[at + 3];
    };
    EXPECT_EQ(number(16), 600);  // the PNG header's width and height
    EXPECT_EQ(number(20), 1000);
}

TEST_F(CliTest, AScreenshotFrameThatIsNeverReachedFails) {
    // The arguments are well formed, so the run starts and the failure is exit code 1, not the 2
    // of a usage error.
    Result r = Run("--headless --quiet --frames 2 --at-frame 9 --screenshot shot.png " + DataDir());
    EXPECT_EQ(r.code, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "shot.png"));
}

TEST_F(CliTest, WithoutADisplayTheMessageNamesHeadless) {
    Result r =
        Run("--frames 1 " + DataDir(), "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST_F(CliTest, TheDataFolderFollowsXdgDataHome) {
    // No --data-dir here, since the point is where the folder goes without one: a tessa folder
    // under XDG_DATA_HOME.
    Result r =
        Run("--headless --quiet --frames 1", "XDG_DATA_HOME='" + dir.path().string() + "/xdg'");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "xdg" / "tessa" / "settings.db"));
}

// While a game runs on a folder, a second one is refused, saying which process has it and
// where; the progress can be exported meanwhile but not imported over it.
TEST_F(CliTest, OneGamePerDataFolder) {
    // This run ends before the lock is taken, so the data folder already exists for Take and for
    // the export.
    Result played = Run("--headless --quiet --autoplay --frames 900 " + DataDir());
    ASSERT_EQ(played.code, 0) << played.err;
    engine::DataDirLock running;  // this test plays the running game
    ASSERT_TRUE(running.Take(dir.path() / "data"));

    Result second = Run("--headless --quiet --frames 1 " + DataDir());
    EXPECT_EQ(second.code, 1);
    EXPECT_NE(second.err.find("in use by process " + std::to_string(getpid())), std::string::npos)
        << second.err;
    EXPECT_NE(second.err.find((dir.path() / "data").string()), std::string::npos) << second.err;

    const std::string file = (dir.path() / "progress.json").string();
    Result exported = Run("--export-progress '" + file + "' " + DataDir());
    EXPECT_EQ(exported.code, 0) << exported.err;
    Result imported = Run("--import-progress '" + file + "' " + DataDir());
    EXPECT_EQ(imported.code, 1);
    EXPECT_NE(imported.err.find("in use by process"), std::string::npos) << imported.err;

    // The same import of the same file now has to succeed, which shows that the lock alone caused
    // the refusal.
    running.Release();
    imported = Run("--import-progress '" + file + "' " + DataDir());
    EXPECT_EQ(imported.code, 0) << imported.err;
}

}  // namespace
