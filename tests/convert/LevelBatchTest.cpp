// The level file form, and the batch that turns an icon set and a plan into level files and the
// level table.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "convert/LevelBatch.h"
#include "convert/LevelWriter.h"
#include "support/TempDir.h"

using namespace svg2level;
using nlohmann::json;

namespace {

// The temporary stream is destroyed at the end of the statement, which flushes and closes the file
// before RunBatch opens it.
void Write(const std::filesystem::path& p, const json& j) {
    std::ofstream(p) << j.dump();
}

// A missing or malformed file makes the parser throw, so the test fails here rather than on a
// later comparison.
json Load(const std::filesystem::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

// Three cases: box relies on the set's own size, dot gives a width of its own, and fade is filled
// by a gradient reference instead of a plain colour, which the batch refuses.
json IconSet() {
    return {{"width", 32},
            {"height", 32},
            {"icons",
             {{"box", {{"body", "<path fill=\"#ff8000\" d=\"M0 0h16v8H0z\"/>"}}},
              {"dot",
               {{"body", "<circle cx=\"8\" cy=\"8\" r=\"4\" fill=\"#0a0b0c\"/>"}, {"width", 16}}},
              {"fade", {{"body", "<path fill=\"url(#g)\" d=\"M0 0h16v8H0z\"/>"}}}}}};
}

// Ids count on from firstId across the tabs: 1001 and 1002 in A, 1003 in B. The variable icon is
// therefore level 1002, with a good level on either side. In these brace lists, pairs that start
// with a string become an object; the extra braces around the levels make an array.
json Plan(const std::string& secondIcon) {
    return {{"firstId", 1001},
            {"size", 640},
            {"tabs",
             {{{"theme", "A"},
               {"levels",
                {{{"icon", "box"}, {"type", 1}, {"quantity", 0}, {"pieces", 4}},
                 {{"icon", secondIcon}, {"type", 2}, {"quantity", 50}, {"pieces", 1}}}}},
              {{"theme", "B"},
               {"levels", {{{"icon", "box"}, {"type", 1}, {"quantity", 0}, {"pieces", 1}}}}}}}};
}

}  // namespace

TEST(LevelBatchTest, WritesLevelFilesAndTheLevelTable) {
    testsupport::TempDir dir;
    Write(dir.path() / "icons.json", IconSet());
    Write(dir.path() / "plan.json", Plan("dot"));
    BatchResult r = RunBatch((dir.path() / "icons.json").string(),
                             (dir.path() / "plan.json").string(), (dir.path() / "out").string());
    ASSERT_TRUE(r.problems.empty()) << r.problems[0];

    json table = Load(dir.path() / "out" / "TableLevel.json").at("list");
    ASSERT_EQ(table.size(), 3u);
    // Level is the tab's number and Tip is the icon's name with a capital. Parsed values are
    // compared, so the order of keys in the file does not matter.
    EXPECT_EQ(table[1], json::parse(R"({"ID":1002,"Level":1,"Address":"/level/1002","Type":2,
        "Tip":"Dot","Quantity":50,"ShinyX":0,"ShinyY":0})"));
    EXPECT_EQ(table[2]["ID"], 1003);
    EXPECT_EQ(table[2]["Level"], 2);

    json box = Load(dir.path() / "out" / "level" / "1001.json");
    EXPECT_EQ(box["Name"], "Box");
    // The content's box is the picture: 16 × 8 units, its longer side 640.
    EXPECT_EQ(box["Rect"], json::parse(R"({"x":0,"y":0,"width":640,"height":320})"));
    // The plan asks for 4 pieces; cutting may give a few more, so this is a lower bound.
    ASSERT_GE(box["Shapes"].size(), 4u);
    // The extremes over all corner points must land exactly on the picture's edges: 16 units times
    // 40 is 640, and 8 times 40 is 320.
    double minX = 1e9, maxX = -1e9, maxY = -1e9;
    for (const json& s : box["Shapes"]) {
        EXPECT_EQ(s["Type"], "Polygon");
        for (const json& p : s["Points"]) {
            minX = std::min(minX, p["x"].get<double>());
            maxX = std::max(maxX, p["x"].get<double>());
            maxY = std::max(maxY, p["y"].get<double>());
        }
    }
    EXPECT_DOUBLE_EQ(minX, 0);
    EXPECT_DOUBLE_EQ(maxX, 640);
    EXPECT_DOUBLE_EQ(maxY, 320);

    json dot = Load(dir.path() / "out" / "level" / "1002.json");  // a circle in a 16-unit icon
    // The circle's own box is 8 by 8 units, so the scale is 640 / 8 = 80. Its radius of 4 becomes
    // 320, and the centre lies at 320, 320 whatever the icon's width.
    EXPECT_EQ(dot["Rect"], json::parse(R"({"x":0,"y":0,"width":640,"height":640})"));
    ASSERT_EQ(dot["Shapes"].size(), 1u);
    EXPECT_EQ(dot["Shapes"][0], json::parse(R"({"Type":"Ellipse","Fill":"#0a0b0c","cx":320,
        "cy":320,"rx":320,"ry":320})"));
}

TEST(LevelBatchTest, ARefusedIconWritesNothing) {
    testsupport::TempDir dir;
    Write(dir.path() / "icons.json", IconSet());
    for (const char* icon : {"fade", "missing"}) {
        Write(dir.path() / "plan.json", Plan(icon));
        BatchResult r =
            RunBatch((dir.path() / "icons.json").string(), (dir.path() / "plan.json").string(),
                     (dir.path() / "out").string());
        ASSERT_EQ(r.problems.size(), 1u);
        EXPECT_NE(r.problems[0].find("level 1002 (" + std::string(icon) + ")"), std::string::npos)
            << r.problems[0];
        // Levels 1001 and 1003 are fine, yet not even the output directory appears: one refused
        // level holds back the whole batch.
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "out"));
    }
}

TEST(LevelWriterTest, PreviewDrawsEveryShape) {
    json level = json::parse(R"({"Name":"n","Rect":{"x":0,"y":0,"width":100,"height":50},
        "Shapes":[{"Type":"Polygon","Fill":"#102030","Points":[{"x":0,"y":0},{"x":10,"y":0},
        {"x":0,"y":10}]},{"Type":"Ellipse","Fill":"#ffffff","cx":5,"cy":6,"rx":7,"ry":8}]})");
    std::string svg = PreviewSvg(level, true);
    EXPECT_NE(svg.find("<polygon fill=\"#102030\""), std::string::npos);
    EXPECT_NE(svg.find("<ellipse cx=\"5\" cy=\"6\" rx=\"7\" ry=\"8\" fill=\"#ffffff\""),
              std::string::npos);
    EXPECT_NE(svg.find("stroke="), std::string::npos);
    // Unlike the plain preview, the scattered one draws the ellipse as a polygon, so its white
    // fill is looked for under that tag.
    std::string scattered = ScatterPreviewSvg(level, 5);
    EXPECT_NE(scattered.find("<polygon fill=\"#102030\""), std::string::npos);
    EXPECT_NE(scattered.find("<polygon fill=\"#ffffff\""), std::string::npos);  // the ellipse
}
