// The shipped-asset check: the assets in the source tree pass, and a damaged copy is reported
// problem by problem, each naming what is wrong.
#include <gtest/gtest.h>
#include "BuildPaths.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "app/App.h"
#include "app/AssetCheck.h"
#include "engine/Resources.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Reads the raw bytes, so line ends match what is on disk. A file that cannot be opened gives an
// empty string, on which Replace then fails.
std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Creates the file or replaces its whole content. The unnamed stream closes at the end of the
// statement, so a Read that follows sees the full text.
void Write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Swaps the first occurrence only. The assertion keeps a damage from turning into a no-op when the
// shipped text changes; it leaves just this helper, so the calling test still runs on.
void Replace(const fs::path& p, const std::string& from, const std::string& to) {
    std::string text = Read(p);
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " not in " << p;
    Write(p, text.replace(at, from.size(), to));
}

// Each expected pattern matches one reported problem, and nothing else is reported.
void ExpectProblems(const std::vector<std::string>& problems,
                    const std::vector<std::string>& expected) {
    // regex_match has to cover the whole line, which is why patterns with an open tail end in .*
    // and literal brackets are escaped. This loop finds missing problems; the comparison of sizes
    // after it catches surplus ones.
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
    // The asset root is a static setting that tests point at their own temporary copy. Putting it
    // back here and not at the end of each test also covers a test that stopped early.
    void TearDown() override { engine::Resources::SetRoot(TESSA_SOURCE_ASSETS); }
};

}  // namespace

// Nine damages must give nine lines. A damage that also broke a second rule would fail the count.
TEST_F(AssetCheckTest, ADamagedCopyIsReportedProblemByProblem) {
    testsupport::TempDir dir;
    fs::copy(TESSA_SOURCE_ASSETS, dir.path(), fs::copy_options::recursive);
    const fs::path a = dir.path();
    fs::remove(a / "data/level/1005.json");
    // Quantity 0 makes a level the opening level of its tab. Level 1014 gets it on top of the
    // tab's own opening level, hence the 2 opening levels expected below.
    Replace(a / "data/TableLevel.json",
            R"("ID":1014,"Level":2,"Address":"/level/1014","Type":1,"Tip":"Custard","Quantity":1)",
            R"("ID":1014,"Level":2,"Address":"/level/1014","Type":1,"Tip":"Custard","Quantity":0)");
    // The key is renamed and its row stays. The newline before it and the tab after it tie the
    // match to a whole key at the start of a row.
    Replace(a / "language/Language.txt", "\n09_common_pop07\t", "\n09_common_pop07_old\t");
    Replace(a / "language/Language.txt", "Unlock this level for {0} diamonds?",
            "Unlock this level?");
    // Empties one cell but keeps the tabs on both sides, so the cells after it stay in their
    // columns and only the German text is missing.
    Replace(a / "language/Language.txt", "\tBitte einen Moment warten …\t", "\t\t");
    Replace(a / "sdk/store.json", "\"tessa.noads\"", "\"tessa.noads.old\"");
    // The first brace opens the document, so the file no longer parses as JSON. The pattern for it
    // asks for little more than the file's name.
    Replace(a / "kite/09_common.json", "{", "[");
    // Changes the first match only, so one child is reported. Its index depends on the layout, and
    // the pattern accepts any number there.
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
    // The values sit on or past the edge of the allowed range: ShakeTime must be above 0, so 0
    // itself fails, and a range written [0, 1) leaves out 1. ClearedAngleSpeed is below its range.
    Replace(cfg, R"("ShakeTime": 0.6)", R"("ShakeTime": 0)");
    Replace(cfg, R"("ShakeRateTime": 0.4)", R"("ShakeRateTime": 1)");
    Replace(cfg, R"("ClearedAngleSpeed": 1.5)", R"("ClearedAngleSpeed": -1)");
    Replace(cfg, R"("RotationalInertia": 0.9)", R"("RotationalInertia": 1)");
    // A triangle in which only the second corner's x is out of bounds. It is written as 3e9 here,
    // and the report is expected to spell it out as 3000000000.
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
    // The copy goes into a subfolder, so that the run's data folder can lie beside it in the same
    // temporary directory and not among the assets.
    fs::copy(TESSA_SOURCE_ASSETS, dir.path() / "assets", fs::copy_options::recursive);
    const fs::path a = dir.path() / "assets";
    const std::string language = Read(a / "language/Language.txt");
    // Cuts by bytes and not by rows, so the last row may be left incomplete; the keys in the later
    // two thirds are gone.
    Write(a / "language/Language.txt", language.substr(0, language.size() / 3));
    Write(a / "data/TableLevel.json", "");
    // The file stays valid JSON and only the type of one field is wrong, unlike the level table
    // above, which is emptied.
    Replace(a / "data/TableGoods.json", R"("ProductId": 101,)", R"("ProductId": "one",)");

    // Set up before App::Main, so that messages logged while the tables load are captured as well.
    testsupport::LogCapture logs;
    std::vector<std::string> args = {"tessa",    "--headless", "--quiet",
                                     "--frames", "60",         "--assets",
                                     a.string(), "--data-dir", (dir.path() / "data").string()};
    // These pointers lead into the strings of `args`, which must therefore stay unchanged until
    // App::Main returns.
    std::vector<char*> argv;
    for (auto& arg : args) argv.push_back(arg.data());
    // The exit code 0 shows that the damaged tables do not stop the start; they show up only in
    // the log.
    EXPECT_EQ(App::Main(static_cast<int>(argv.size()), argv.data()), 0);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "language/Language: "));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "text keys missing"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "table resource empty: data/TableLevel"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "data/TableGoods: "));
}

namespace {

// A picture of cols x rows cells of w x h units (squares of 25 unless told), filled in turn
// with `fills` (two fills and an odd count of columns: a chequerboard).
std::string Grid(int cols, int rows, const std::vector<std::string>& fills, int w = 25,
                 int h = 25) {
    std::string shapes;
    for (int i = 0; i < cols * rows; ++i) {
        // Cells run row by row: with 5 columns of 25 units, cell 7 is at x = 7 % 5 * 25 = 50 and y
        // = 7 / 5 * 25 = 25. Cell 5, just under cell 0, takes the second of two fills, which is
        // what makes the chequerboard.
        const int x = i % cols * w, y = i / cols * h;
        shapes += std::string(i ? "," : "") + R"({"Type":"Polygon","Fill":")" +
                  fills[i % fills.size()] + R"(","Points":[)" +
                  fmt::format(R"({{"x":{0},"y":{1}}},{{"x":{2},"y":{1}}},{{"x":{2},"y":{3}}},)"
                              R"({{"x":{0},"y":{3}}}]}})",
                              x, y, x + w, y + h);
    }
    // Doubled braces come out as single ones in fmt; {0} to {2} are the width, the height and the
    // joined shapes.
    return fmt::format(R"({{"Name":"grid","Rect":{{"width":{0},"height":{1}}},"Shapes":[{2}]}})",
                       cols * w, rows * h, shapes);
}

}  // namespace

// Shards of one colour in faint tints, and tints on white, are refused.
TEST_F(AssetCheckTest, DirtyAndMonotonousPicturesAreRefused) {
    testsupport::TempDir dir;
    fs::copy(TESSA_SOURCE_ASSETS, dir.path(), fs::copy_options::recursive);
    const fs::path a = dir.path();
    // 25 squares whose two reds differ by 4 in each channel. They share 40 inner edges of 25
    // units, 1000 in all, and 1000 over the picture's side of 125 is the 8.0 expected below. The
    // level also lies late enough in the table for the one-colour rule.
    Write(a / "data/level/1100.json", Grid(5, 5, {"#c03030", "#c43434"}));
    // The first tab's pictures keep their count of pieces (7 and 8), which rises level by level.
    Write(a / "data/level/1003.json", Grid(7, 1, {"#f0f0f0", "#f2f2f2"}));
    // Shards of one colour in the first tab break only the faint-step rule.
    Write(a / "data/level/1004.json", Grid(1, 8, {"#3060c0", "#3464c4"}, 200, 5));

    engine::Resources::SetRoot(a);
    const std::vector<std::string> expected = {
        R"(level 1100: faint tint steps between pieces \(8\.0, at most 5\))",
        R"(level 1100: 100 % of the pieces are one colour \(at most 50 % from tab 7\))",
        R"(level 1003: 6 tint steps on white or grey parts)",
        R"(level 1004: faint tint steps between pieces \(15\.7, at most 5\))",
    };
    ExpectProblems(AssetCheck::Run(), expected);
}

namespace {

// A JSON file of the copy, edited by `edit` and written back.
void EditJson(const fs::path& p, const std::function<void(nlohmann::ordered_json&)>& edit) {
    // The ordered type keeps the keys in their file order. dump() writes without spaces or line
    // breaks, so a later Replace whose search text has spaces between key and value would no
    // longer match.
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(Read(p));
    edit(doc);
    Write(p, doc.dump());
}

// Returns a reference into the table, valid until rows are added or removed. `key` names the id
// column, as the level and goods tables use different ones. An unknown id throws, which fails the
// test and does not pass as a damage without effect.
nlohmann::ordered_json& Row(nlohmann::ordered_json& table, const char* key, int id) {
    for (auto& row : table.at("list"))
        if (row.at(key) == id)
            return row;
    throw std::runtime_error("no row " + std::to_string(id));
}

// One damage to a copy of the shipped assets and the problems it must cause.
struct Damage {
    std::function<void(const fs::path&)> apply;
    // One pattern per expected line; a single damage may break several rules.
    std::vector<std::string> problems;
};

// Applies every damage to one copy of the assets (they touch different files and rows) and
// expects each one's problems, and nothing else.
void ExpectDamages(const std::vector<Damage>& damages) {
    testsupport::TempDir dir;
    fs::copy(TESSA_SOURCE_ASSETS, dir.path(), fs::copy_options::recursive);
    std::vector<std::string> expected;
    for (const Damage& d : damages) {
        d.apply(dir.path());
        // Collected for a single run at the end. The order does not matter, but damages that
        // influence each other would change the total and fail the count.
        expected.insert(expected.end(), d.problems.begin(), d.problems.end());
    }
    engine::Resources::SetRoot(dir.path());
    ExpectProblems(AssetCheck::Run(), expected);
}

void EditLevels(const fs::path& a, const std::function<void(nlohmann::ordered_json&)>& edit) {
    EditJson(a / "data/TableLevel.json", edit);
}

// Reads and writes the whole table for each call, so several edits add up. A key the row does not
// have yet is added.
void SetLevel(const fs::path& a, int id, const char* key, const nlohmann::ordered_json& value) {
    EditLevels(a, [&](nlohmann::ordered_json& t) { Row(t, "ID", id)[key] = value; });
}

// The shape goes to the end of the list, so its index depends on the shipped picture; the patterns
// therefore accept any number for it.
void AddShape(const fs::path& a, int level, const nlohmann::ordered_json& shape) {
    EditJson(a / ("data/level/" + std::to_string(level) + ".json"),
             [&](nlohmann::ordered_json& pic) { pic["Shapes"].push_back(shape); });
}

// Both pictures exist already, and copy_file would throw on the existing target without the
// overwrite option.
void CopyPicture(const fs::path& a, int from, int to) {
    fs::copy_file(a / ("data/level/" + std::to_string(from) + ".json"),
                  a / ("data/level/" + std::to_string(to) + ".json"),
                  fs::copy_options::overwrite_existing);
}

}  // namespace

// The level table's order and tabs, the pictures' form and the rise of their pieces.
TEST_F(AssetCheckTest, LevelsAndPicturesOutOfTheirRulesAreRefused) {
    using nlohmann::ordered_json;
    const std::vector<Damage> damages = {
        {[](const fs::path& a) {
             // Indexes count from 0, so list[50] is row 51 and normally holds level 1051. Two rows
             // are out of place after the swap, but a single line is expected.
             EditLevels(a, [](ordered_json& t) { std::swap(t["list"][50], t["list"][51]); });
         },
         {R"(data/TableLevel: row 51 is level 1052, expected 1051 .*)"}},
        {[](const fs::path& a) { SetLevel(a, 1060, "Address", "/level/1061"); },
         {R"(level 1060: address "/level/1061", expected "/level/1060")"}},
        {[](const fs::path& a) {
             // Both levels belong to tab 7, and their names must differ within the tab.
             EditLevels(
                 a, [](ordered_json& t) { Row(t, "ID", 1075)["Tip"] = Row(t, "ID", 1074)["Tip"]; });
         },
         {R"(tab 7: two levels of ".*")"}},
        {[](const fs::path& a) {
             // The tab keeps exactly one level with Quantity 0, but it is now the second and not
             // the first, so the position is what gets reported.
             SetLevel(a, 1037, "Quantity", 1);
             SetLevel(a, 1038, "Quantity", 0);
         },
         {R"(tab 4: its first level, 1037, is not its opening level .*)"}},
        {[](const fs::path& a) {
             // Turns both levels into normal ones, which leaves tab 6 without a diamond level that
             // has a price.
             SetLevel(a, 1065, "Type", 1);
             SetLevel(a, 1070, "Type", 1);
         },
         {R"(tab 6: 0 diamond levels with a price .*expected 1 or more)"}},
        {[](const fs::path& a) { SetLevel(a, 1092, "Quantity", 0); },
         {R"(tab 8: 0 video levels with a price .*expected 1 or more)"}},
        {[](const fs::path& a) {
             // Moves six levels of tab 9 away from the normal type, leaving 2 where at least 3 are
             // needed.
             for (int id : {1098, 1099, 1100, 1102, 1103, 1105}) SetLevel(a, id, "Type", 3);
         },
         {R"(tab 9: 2 normal levels with a price .*expected 3 or more)"}},
        {[](const fs::path& a) {
             EditJson(a / "data/level/1090.json", [](ordered_json& p) { p.erase("Name"); });
         },
         {R"(level 1090: data/level/1090: no "Name")"}},
        {[](const fs::path& a) {
             EditJson(a / "data/level/1114.json", [](ordered_json& p) {
                 std::string fill = p["Shapes"][0]["Fill"];
                 // toupper leaves "#" and digits alone, so the first shape's colour needs a letter
                 // from a to f for this to damage anything.
                 for (char& c : fill) c = static_cast<char>(std::toupper(c));
                 p["Shapes"][0]["Fill"] = fill;
             });
         },
         {R"(level 1114: data/level/1114: shape 0: its "Fill" is not #rrggbb in lower case)"}},
        {[](const fs::path& a) {
             AddShape(a, 1126, {{"Type", "Rect"}, {"Fill", "#000000"}});
         },
         {R"(level 1126: data/level/1126: shape [0-9]+: its "Type" is neither .*)"}},
        {[](const fs::path& a) {
             // In nlohmann's brace form a list of pairs that start with a string becomes an
             // object, so "Points" is an array of two corner objects, one short of a polygon.
             AddShape(a, 1138,
                      {{"Type", "Polygon"},
                       {"Fill", "#000000"},
                       {"Points", {{{"x", 0}, {"y", 0}}, {{"x", 1}, {"y", 1}}}}});
         },
         {R"(level 1138: data/level/1138: shape [0-9]+: a polygon of fewer than 3 corners)"}},
        {[](const fs::path& a) {
             // One edit gives two lines: the width of 0 is refused, and the shapes are then no
             // longer centred in the Rect.
             EditJson(a / "data/level/1102.json", [](ordered_json& p) { p["Rect"]["width"] = 0; });
         },
         {R"(level 1102: data/level/1102: its "Rect" has no width or height)",
          R"(level 1102: the picture is not centred in its "Rect" .*)"}},
        {[](const fs::path& a) {
             // Only rx is 0; a single bad radius is enough.
             AddShape(a, 1150,
                      {{"Type", "Ellipse"},
                       {"Fill", "#000000"},
                       {"cx", 1},
                       {"cy", 1},
                       {"rx", 0},
                       {"ry", 1}});
         },
         {R"(level 1150: data/level/1150: shape [0-9]+: an ellipse whose radius .*)"}},
        {[](const fs::path& a) { CopyPicture(a, 1012, 1001); },
         {R"(level 1001: 17 pieces, expected 5 to 8 in the first level)",
          R"(level 1002: 6 pieces, expected 1 or 2 more than level 1001's 17)"}},
        {[](const fs::path& a) { CopyPicture(a, 1002, 1003); },
         {R"(level 1003: 6 pieces, expected 1 or 2 more than level 1002's 6)"}},
        {[](const fs::path& a) {
             // The copies pull the average of tab 3 down to 22.4, while a tenth more than tab 2's
             // 21.5 is 23.65. Level 1035 also loses the part that was cut on its right side, so
             // its row in the allowance list no longer applies.
             CopyPicture(a, 1013, 1035);
             CopyPicture(a, 1013, 1036);
         },
         {R"(tab 3: 22\.4 pieces on average, expected a tenth more than tab 2's 21\.5)",
          R"(data/FrameCutAllowance: level 1035 is allowed a cut on its right side .* but has none there)"}},
    };
    ExpectDamages(damages);
}

// A part cut flat on the frame is refused unless the reviewed list allows it, and a row of the
// list that allows nothing is reported.
TEST_F(AssetCheckTest, PartsCutFlatOnTheFrameNeedAnAllowance) {
    using nlohmann::ordered_json;
    // Hands the callers the row list itself, so they can add and remove rows without touching the
    // rest of the document.
    auto editRows = [](const fs::path& a, const std::function<void(ordered_json&)>& edit) {
        EditJson(a / "data/FrameCutAllowance.json", [&](ordered_json& t) { edit(t["list"]); });
    };
    const std::vector<Damage> damages = {
        {[&](const fs::path& a) {
             // The picture stays as it is. With its row gone, the cut on the left side of level
             // 1103 is no longer allowed.
             editRows(a, [](ordered_json& rows) {
                 for (size_t i = 0; i < rows.size(); ++i)
                     if (rows[i]["ID"] == 1103)
                         rows.erase(i);
             });
         },
         {R"(level 1103: a part is cut flat on the picture's left side .*)"}},
        {[&](const fs::path& a) {
             editRows(a, [](ordered_json& rows) {
                 // The first two rows are well formed but name pictures with no cut at the top.
                 // The third fails earlier, on its form, because "bottom" is not an accepted side.
                 rows.push_back({{"ID", 1001}, {"Side", "top"}, {"Reason", "leaf"}});
                 rows.push_back({{"ID", 1028}, {"Side", "top"}, {"Reason", "rind"}});
                 rows.push_back({{"ID", 1002}, {"Side", "bottom"}, {"Reason", "base"}});
             });
         },
         {R"(data/FrameCutAllowance: level 1001 is allowed a cut on its top side \(leaf\) but has none there)",
          R"(data/FrameCutAllowance: level 1028 is allowed a cut on its top side \(rind\) but has none there)",
          R"(data/FrameCutAllowance: level 1002: a row needs a "Side" \(top, left or right\) and a "Reason")"}},
    };
    ExpectDamages(damages);
}

// A level table cut short: too few levels and tabs, and no large picture at the end.
TEST_F(AssetCheckTest, AShortenedLevelTableIsRefused) {
    ExpectDamages({{[](const fs::path& a) {
                        EditLevels(a, [](nlohmann::ordered_json& t) {
                            // Keeps the first 24 rows, levels 1001 to 1024, which are the two tabs
                            // named below. Tab 2 thereby becomes the last tab and has to meet the
                            // rule on its largest picture.
                            t["list"].erase(t["list"].begin() + 24, t["list"].end());
                        });
                        // The allowed cuts are all of later levels.
                        fs::remove(a / "data/FrameCutAllowance.json");
                    },
                    {R"(data/TableLevel: 24 levels, expected at least 130)",
                     R"(data/TableLevel: 2 tabs, expected at least 10)",
                     R"(tab 2: the largest picture of the last tab has 27 pieces, .*)"}}});
}

// The shop's articles against the store and the texts, the texts' placeholders and the device
// languages.
TEST_F(AssetCheckTest, GoodsTextsAndDeviceLanguagesOutOfTheirRulesAreRefused) {
    using nlohmann::ordered_json;
    // Finds the row by "ProductId", the id column of the goods table, and changes one field of it.
    auto setGoods = [](const fs::path& a, int id, const char* key, const ordered_json& value) {
        EditJson(a / "data/TableGoods.json",
                 [&](ordered_json& t) { Row(t, "ProductId", id)[key] = value; });
    };
    auto setProduct = [](const fs::path& a, const std::string& id, const char* key,
                         const std::string& value) {
        EditJson(a / "sdk/store.json", [&](ordered_json& s) {
            // Store products are found by their text id. An unknown id changes nothing here, and
            // the test then fails because the expected problem is not reported.
            for (auto& p : s["products"])
                if (p["productId"] == id)
                    p[key] = value;
        });
    };
    const std::vector<Damage> damages = {
        {[&](const fs::path& a) { setProduct(a, "tessa.monthcard", "desc", ""); },
         {R"(sdk/store: product tessa.monthcard lacks .*description)"}},
        {[&](const fs::path& a) { setProduct(a, "tessa.diamonds.300", "showPrice", "$1.29"); },
         {R"(goods 101: the price label "03_shop_price01" says "\$0\.99", the store "\$1\.29")"}},
        {[&](const fs::path& a) { setGoods(a, 301, "EffectValue", 0); },
         {R"(goods 301: a month card needs .*)"}},
        {[&](const fs::path& a) { setGoods(a, 103, "GoodsType", 1); },
         {R"(data/TableGoods: 2 diamond packs, expected 3)",
          R"(data/TableGoods: 2 no-ads articles, expected 1)"}},
        {[](const fs::path& a) {
             // Renames one level name and one tab name, so both kinds of generated key are
             // covered.
             Replace(a / "language/Language.txt", "\nlevel_name_1077\t", "\nlevel_name_1077_old\t");
             Replace(a / "language/Language.txt", "\ntab_name_7\t", "\ntab_name_7_old\t");
         },
         {R"(language/Language: key "level_name_1077" missing)",
          R"(language/Language: key "tab_name_7" missing)"}},
        {[](const fs::path& a) {
             // Adds a placeholder to the German text alone, so it no longer agrees with the other
             // languages.
             Replace(a / "language/Language.txt", "\tMeine Bilder\t", "\tMeine Bilder {0}\t");
         },
         {R"(language/Language: "01_main_tab_pictures" in German: not the placeholders .*)"}},
        {[](const fs::path& a) {
             EditJson(a / "language/languageKV.json", [](ordered_json& kv) {
                 // Three edits that act together. Device language 22 is added to language 5 while
                 // it stays in the list of language 4; the swap then moves that list to language
                 // 3, hence "picks languages 3 and 5". Removing "12" leaves Italian without a
                 // device language. After the swap, languages 3 and 4 each start with the other's
                 // device language, which gives the last two lines.
                 kv["5"].push_back(22);
                 kv.erase("12");
                 std::swap(kv["3"], kv["4"]);
             });
         },
         {R"(language/languageKV: device language 22 picks languages 3 and 5)",
          R"(language/languageKV: language 12 \(Italian\) is picked by no device language)",
          R"(language/languageKV: language 3 \(Chinese \(Traditional\)\) is first picked by )"
          R"(device language 22 \(Japanese\))",
          R"(language/languageKV: language 4 \(Japanese\) is first picked by device language )"
          R"(41 \(ChineseTraditional\))"}},
    };
    ExpectDamages(damages);
}
