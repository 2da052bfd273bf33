// The shipped-asset check: the assets in the source tree pass, and a damaged copy is reported
// problem by problem, each naming what is wrong.
#include <gtest/gtest.h>
#include "BuildPaths.h"

#include <fmt/format.h>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "app/App.h"
#include "app/AssetCheck.h"
#include "engine/Resources.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void Write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

void Replace(const fs::path& p, const std::string& from, const std::string& to) {
    std::string text = Read(p);
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << p;
    Write(p, text.replace(at, from.size(), to));
}

// Each expected pattern matches one reported problem, and nothing else is reported.
void ExpectProblems(const std::vector<std::string>& problems,
                    const std::vector<std::string>& expected) {
    for (const std::string& want : expected) {
        std::regex re(want);
        bool found = false;
        for (const std::string& p : problems) found = found || std::regex_match(p, re);
        EXPECT_TRUE(found) << "no problem matches " << want;
    }
    EXPECT_EQ(problems.size(), expected.size()) << "one line per problem";
}

class AssetCheckTest : public ::testing::Test {
  protected:
    void TearDown() override { engine::Resources::SetRoot(TESSA_SOURCE_ASSETS); }
};

}  // namespace

TEST_F(AssetCheckTest, ShippedAssetsPass) {
    engine::Resources::SetRoot(TESSA_SOURCE_ASSETS);
    std::vector<std::string> problems = AssetCheck::Run();
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

TEST_F(AssetCheckTest, ADamagedCopyIsReportedProblemByProblem) {
    testsupport::TempDir dir;
    fs::copy(TESSA_SOURCE_ASSETS, dir.path(), fs::copy_options::recursive);
    const fs::path a = dir.path();
    fs::remove(a / "data/level/1005.json");
    Replace(a / "data/TableLevel.json",
            R"("ID":1014,"Level":2,"Address":"/level/1014","Type":1,"Tip":"Custard","Quantity":1)",
            R"("ID":1014,"Level":2,"Address":"/level/1014","Type":1,"Tip":"Custard","Quantity":0)");
    Replace(a / "language/Language.txt", "\n09_common_pop07\t", "\n09_common_pop07_old\t");
    Replace(a / "language/Language.txt", "Unlock this level for {0} diamonds?",
            "Unlock this level?");
    Replace(a / "language/Language.txt", "\tBitte einen Moment warten …\t", "\t\t");
    Replace(a / "sdk/store.json", "\"tessa.noads\"", "\"tessa.noads.old\"");
    Replace(a / "kite/09_common.json", "{", "[");
    Replace(a / "kite/05_game.json", "\"fontSize\": 32", "\"fontSize\": 20");
    fs::remove(a / "music/end.wav");

    engine::Resources::SetRoot(a);
    std::vector<std::string> problems = AssetCheck::Run();
    const std::vector<std::string> expected = {
        R"(level 1005: data/level/1005: .*)",
        R"(tab 2: 2 opening levels .*)",
        R"(language/Language: key "09_common_pop07" missing)",
        R"(language/Language: "09_common_pop01" in English: needs exactly 1 placeholder.*)",
        R"(language/Language: "Waiting" in German: empty)",
        R"(goods 201: product "tessa.noads" is not in sdk/store)",
        R"(kite/05_game: /components/GameUI/children/[0-9]+: font size 20 is below 24)",
        R"(.*kite/09_common.*)",
        R"(music/end: missing)",
    };
    ExpectProblems(problems, expected);
}

// Tuning that could never finish a level and a picture past the reader's limits are refused,
// each naming the field or the file.
TEST_F(AssetCheckTest, UnsoundTuningAndOversizedPicturesAreRefused) {
    testsupport::TempDir dir;
    fs::copy(TESSA_SOURCE_ASSETS, dir.path(), fs::copy_options::recursive);
    const fs::path a = dir.path();
    const fs::path cfg = a / "data/TableGameCfg.json";
    Replace(cfg, R"("ShakeTime": 0.6)", R"("ShakeTime": 0)");
    Replace(cfg, R"("ShakeRateTime": 0.4)", R"("ShakeRateTime": 1)");
    Replace(cfg, R"("ClearedAngleSpeed": 1.5)", R"("ClearedAngleSpeed": -1)");
    Replace(cfg, R"("RotationalInertia": 0.9)", R"("RotationalInertia": 1)");
    Write(a / "data/level/1006.json",
          R"({"Rect":{"width":1,"height":1},"Shapes":[{"Type":"Polygon","Fill":"#000000",)"
          R"("Points":[{"x":0,"y":0},{"x":3e9,"y":0},{"x":0,"y":1}]}]})");

    engine::Resources::SetRoot(a);
    std::vector<std::string> problems = AssetCheck::Run();
    const std::vector<std::string> expected = {
        R"(data/TableGameCfg: ShakeTime = 0 is outside \(0, \.\.\.\))",
        R"(data/TableGameCfg: ShakeRateTime = 1 is outside \[0, 1\))",
        R"(data/TableGameCfg: ClearedAngleSpeed = -1 is outside \(0, 180\])",
        R"(data/TableGameCfg: RotationalInertia = 1 is outside \[0, 1\))",
        R"(level 1006: data/level/1006: .*"x" = 3000000000.* beyond .*)",
    };
    ExpectProblems(problems, expected);
}

// What --check-assets reports of a truncated language table and an empty level table is not
// silent at a normal start either: the log names each file.
TEST_F(AssetCheckTest, ADamagedLanguageOrLevelTableIsLoggedAtANormalStart) {
    testsupport::TempDir dir;
    fs::copy(TESSA_SOURCE_ASSETS, dir.path() / "assets", fs::copy_options::recursive);
    const fs::path a = dir.path() / "assets";
    const std::string language = Read(a / "language/Language.txt");
    Write(a / "language/Language.txt", language.substr(0, language.size() / 3));
    Write(a / "data/TableLevel.json", "");
    Replace(a / "data/TableGoods.json", R"("ProductId": 101,)", R"("ProductId": "one",)");

    testsupport::LogCapture logs;
    std::vector<std::string> args = {"tessa",    "--headless", "--quiet",
                                     "--frames", "60",         "--assets",
                                     a.string(), "--data-dir", (dir.path() / "data").string()};
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    EXPECT_EQ(App::Main(static_cast<int>(argv.size()), argv.data()), 0);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "language/Language: "));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "text keys missing"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "table resource empty: data/TableLevel"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "data/TableGoods: "));
}

namespace {

// A picture of cols x rows squares of 25 units, filled in turn with `fills` (two fills and an
// odd count of columns: a chequerboard).
std::string Grid(int cols, int rows, const std::vector<std::string>& fills) {
    std::string shapes;
    for (int i = 0; i < cols * rows; ++i) {
        const int x = i % cols * 25, y = i / cols * 25;
        shapes += std::string(i ? "," : "") + R"({"Type":"Polygon","Fill":")" +
                  fills[i % fills.size()] + R"(","Points":[)" +
                  fmt::format(R"({{"x":{0},"y":{1}}},{{"x":{2},"y":{1}}},{{"x":{2},"y":{3}}},)"
                              R"({{"x":{0},"y":{3}}}]}})",
                              x, y, x + 25, y + 25);
    }
    return fmt::format(R"({{"Rect":{{"width":{0},"height":{1}}},"Shapes":[{2}]}})", cols * 25,
                       rows * 25, shapes);
}

}  // namespace

// Shards of one colour in faint tints, and tints on white, are refused.
TEST_F(AssetCheckTest, DirtyAndMonotonousPicturesAreRefused) {
    testsupport::TempDir dir;
    fs::copy(TESSA_SOURCE_ASSETS, dir.path(), fs::copy_options::recursive);
    const fs::path a = dir.path();
    Write(a / "data/level/1100.json", Grid(5, 5, {"#c03030", "#c43434"}));
    Write(a / "data/level/1003.json", Grid(2, 1, {"#f0f0f0", "#f2f2f2"}));
    // The same monotonous picture in the first tab breaks only the faint-step rule.
    Write(a / "data/level/1004.json", Grid(5, 5, {"#3060c0", "#3464c4"}));

    engine::Resources::SetRoot(a);
    const std::vector<std::string> expected = {
        R"(level 1100: faint tint steps between pieces \(8\.0, at most 5\))",
        R"(level 1100: 100 % of the pieces are one colour \(at most 50 % from tab 7\))",
        R"(level 1003: 1 tint steps on white or grey parts)",
        R"(level 1004: faint tint steps between pieces \(8\.0, at most 5\))",
    };
    ExpectProblems(AssetCheck::Run(), expected);
}
