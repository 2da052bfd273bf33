// Parts cut flat on a picture's frame: a half-lens lying on the top, left or right side is
// found; a flat base, a block with two corners and a dome that runs out at both ends are not.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "puzzle/FrameCutCheck.h"

namespace {

using Point = std::pair<double, double>;
using Place = std::function<Point(Point)>;  // picture drawn with its top part on one side

// Picture 300 square: a body below and, on its top side at x 100-180, a part of height 100.
// At each end of its top (`leftEnd`, `rightEnd`) the part's outline turns a sharp corner
// (false) or leaves the frame along a quarter circle tangent to it (true).
std::string Picture(bool leftEnd, bool rightEnd, const Place& place) {
    std::vector<Point> part;
    auto arc = [&](double cx, double sign, bool reverse) {
        for (int k = 0; k <= 9; ++k) {
            const double a = (reverse ? 9 - k : k) * std::numbers::pi / 18;
            part.push_back({cx + sign * 100 * std::sin(a), 100 - 100 * std::cos(a)});
        }
    };
    if (leftEnd)
        arc(100, -1, true);  // up from (0, 100) to (100, 0)
    else
        part.insert(part.end(), {{100, 100}, {100, 0}});
    if (rightEnd)
        arc(180, 1, false);  // down from (180, 0) to (280, 100)
    else
        part.insert(part.end(), {{180, 0}, {180, 100}});
    auto polygon = [&](const std::vector<Point>& points, const char* fill) {
        std::string text;
        for (Point p : points) {
            const Point q = place(p);
            text += fmt::format(R"({}{{"x":{:.3f},"y":{:.3f}}})", text.empty() ? "" : ",", q.first,
                                q.second);
        }
        return fmt::format(R"({{"Type":"Polygon","Fill":"{}","Points":[{}]}})", fill, text);
    };
    const std::vector<Point> body = {{0, 100}, {300, 100}, {300, 300}, {0, 300}};
    return fmt::format(R"({{"Name":"t","Rect":{{"width":300,"height":300}},"Shapes":[{},{}]}})",
                       polygon(body, "#3060c0"), polygon(part, "#60c030"));
}

std::vector<std::string> CutSides(const std::string& text) {
    const LevelPictureData picture = LevelPicture::Read(text, false);
    EXPECT_TRUE(picture.ok()) << picture.error;
    std::vector<std::string> sides;
    for (const FrameCutCheck::Cut& cut : FrameCutCheck::Find(picture)) sides.push_back(cut.side);
    return sides;
}

}  // namespace

TEST(FrameCutCheckTest, AHalfLensOnTheFrameIsFoundOnItsSideOnly) {
    const Place top = [](Point p) { return p; };
    const Place bottom = [](Point p) { return Point{p.first, 300 - p.second}; };
    const Place left = [](Point p) { return Point{p.second, p.first}; };
    const Place right = [](Point p) { return Point{300 - p.second, p.first}; };
    struct Case {
        const char* what;
        bool leftEnd, rightEnd;
        Place place;
        std::vector<std::string> sides;
    };
    const std::vector<Case> cases = {
        {"half-lens on the top", false, true, top, {"top"}},
        {"half-lens the other way", true, false, top, {"top"}},
        {"half-lens on the left", false, true, left, {"left"}},
        {"half-lens on the right", true, false, right, {"right"}},
        {"flat base", false, true, bottom, {}},
        {"block with two corners", false, false, top, {}},
        {"dome", true, true, top, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutSides(Picture(c.leftEnd, c.rightEnd, c.place)), c.sides) << c.what;
}
