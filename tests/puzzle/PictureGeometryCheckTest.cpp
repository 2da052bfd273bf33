// The geometry checks of level pictures: staircase outlines, overlapping pieces and gaps are
// refused; pieces that tile the picture, design holes and smooth curves pass.
#include <gtest/gtest.h>

#include <cmath>

#include "puzzle/PictureGeometryCheck.h"

namespace {

// Lists the corners in order around the rectangle, so the outline does not cross itself. %g keeps
// fractions such as 51.5 and writes whole numbers without decimals.
std::string Square(const char* fill, double x0, double y0, double x1, double y1) {
    char text[256];
    std::snprintf(text, sizeof text,
                  R"({"Type":"Polygon","Fill":"%s","Points":[{"x":%g,"y":%g},{"x":%g,"y":%g},)"
                  R"({"x":%g,"y":%g},{"x":%g,"y":%g}]})",
                  fill, x0, y0, x1, y0, x1, y1, x0, y1);
    return text;
}

// Goes through the real reader, so Check sees shapes as the game would. EXPECT is used because
// ASSERT can only stand in a function returning void.
std::vector<std::string> Problems(const std::string& shapes) {
    std::string text =
        R"({"Name":"t","Rect":{"x":0,"y":0,"width":100,"height":100},"Shapes":[)" + shapes + "]}";
    LevelPictureData pic = LevelPicture::Read(text, false);
    EXPECT_TRUE(pic.ok()) << pic.error;
    std::vector<std::string> problems;
    PictureGeometryCheck::Check(pic, "level 1: ", problems);
    return problems;
}

// A quarter disc of radius 100 whose arc is traced in 1-unit grid steps, or exactly.
std::string QuarterDisc(bool staircase) {
    std::string pts = R"({"x":0,"y":0})";
    auto add = [&](double x, double y) {
        pts += R"(,{"x":)" + std::to_string(x) + R"(,"y":)" + std::to_string(y) + "}";
    };
    if (staircase) {
        // Each row adds a vertical edge at the rounded-down x, and the next row starts with a
        // horizontal jump. At y = 60, x is 80, giving (80, 60) and (80, 61); at y = 61 it is 79.
        for (int y = 0; y < 100; ++y) {
            double x = std::floor(std::sqrt(100.0 * 100 - y * y));
            add(x, y);
            add(x, y + 1);
        }
    } else {
        // 64 steps of π / 128 run from 0 to π / 2, both ends included, so the arc has 65 points
        // lying on the circle.
        for (int i = 0; i <= 64; ++i)
            add(100 * std::cos(i * M_PI / 128), 100 * std::sin(i * M_PI / 128));
    }
    return R"({"Type":"Polygon","Fill":"#336699","Points":[)" + pts + "]}";
}

}  // namespace

TEST(PictureGeometryCheckTest, PiecesThatTileThePicturePass) {
    EXPECT_TRUE(Problems(Square("#ff0000", 0, 0, 50, 100) + "," +
                         Square("#00ff00", 50, 0, 100, 60) + "," +
                         Square("#0000ff", 50, 60, 100, 100))
                    .empty());
    // A hole the design leaves (a ring of four bars around a 40 × 40 window) is no gap.
    EXPECT_TRUE(
        Problems(Square("#ff0000", 0, 0, 100, 30) + "," + Square("#ff0000", 0, 70, 100, 100) + "," +
                 Square("#00ff00", 0, 30, 30, 70) + "," + Square("#00ff00", 70, 30, 100, 70))
            .empty());
    // The frame's corner beyond the arc stays uncovered, and that must not count as a gap.
    EXPECT_TRUE(Problems(QuarterDisc(false)).empty());
    // A narrow picture centred in a square frame.
    EXPECT_TRUE(Problems(Square("#ff0000", 20, 0, 80, 100)).empty());
}

// The gaps are a crack 1 wide and 80 tall and a hole 2 × 2, far smaller than the 40 × 40 window
// that passes above. The overlaps are 10 and 1.5 wide. The off-centre piece spans 0 to 60 in a
// frame of 100, so its middle is at 30 instead of 50.
TEST(PictureGeometryCheckTest, StaircasesOverlapsAndGapsAreRefused) {
    struct Case {
        const char* what;
        std::string shapes;
        const char* message;
    } cases[] = {
        {"traced on a grid", QuarterDisc(true), "shape 1 has a staircase outline"},
        {"against the left of a wider frame", Square("#ff0000", 0, 0, 60, 100),
         "the picture is not centred"},
        {"two pieces on one place",
         Square("#ff0000", 0, 0, 60, 100) + "," + Square("#00ff00", 50, 0, 100, 100),
         "pieces overlap on"},
        {"a crack between two pieces",
         Square("#ff0000", 0, 10, 49, 90) + "," + Square("#00ff00", 50, 10, 100, 90) + "," +
             Square("#0000ff", 0, 0, 100, 10) + "," + Square("#0000ff", 0, 90, 100, 100),
         "pieces leave gaps on"},
        {"a missing piece",
         Square("#ff0000", 0, 0, 100, 49) + "," + Square("#ff0000", 0, 51, 100, 100) + "," +
             Square("#00ff00", 0, 49, 49, 51) + "," + Square("#00ff00", 51, 49, 100, 51),
         "pieces leave gaps on"},
        {"a piece reaching into its neighbour",
         Square("#ff0000", 0, 0, 51.5, 100) + "," + Square("#00ff00", 50, 0, 100, 100),
         "pieces overlap on"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> problems = Problems(c.shapes);
        // Stops here on an empty list, since problems[0] is read next.
        ASSERT_FALSE(problems.empty()) << c.what;
        EXPECT_EQ(problems[0].rfind("level 1: ", 0), 0u) << problems[0];
        // One fault can bring several messages, so the expected one may stand anywhere in the
        // list.
        bool found = false;
        for (const std::string& p : problems)
            found = found || p.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << c.what << ": " << problems[0];
    }
}
