// Building non-overlapping pieces with exact edges: hidden parts removed, holes cut open, facets,
// shared border points, whole ellipses kept, no staircase outlines.
#include <gtest/gtest.h>

#include <cmath>

#include "convert/ColourShare.h"
#include "convert/LevelBatch.h"
#include "convert/PiecePartition.h"
#include "convert/SvgReader.h"

using namespace svg2level;

namespace {

// Most fixtures' content spans 0..32 document units; at the game's size of 640 picture units a
// document unit is k picture units.
constexpr double k = 20;

PiecedPicture Build(const std::string& body, int target = 0, double colourShare = 0) {
    SvgPicture pic = ReadAtSize(WrapIconBody(body, 32, 32), 640);
    PartitionOptions opt;
    opt.size = 640;
    opt.targetPieces = target;
    opt.colourShare = colourShare;
    opt.seed = 7;
    return BuildPieces(pic, opt);
}

// A frame that holds the content box at 0..32 in both directions, drawn first.
const std::string kFrame = "<path fill=\"#202020\" d=\"M0 0h32v32H0z\"/>";

double AreaOf(const Piece& p) {
    return p.isEllipse ? M_PI * p.radius.x * p.radius.y : std::abs(SignedArea(p.outline));
}

double TotalArea(const PiecedPicture& pic, Rgb colour) {
    double a = 0;
    for (const Piece& p : pic.pieces)
        if (p.fill == colour)
            a += AreaOf(p);
    return a;
}

double TotalArea(const PiecedPicture& pic) {
    double a = 0;
    for (const Piece& p : pic.pieces) a += AreaOf(p);
    return a;
}

// Counts how many pieces cover the point (document units; even-odd point-in-polygon). An exact
// ellipse lies over the polygon its neighbours were cut by, whose corners are on the curve: a
// point within a quarter picture unit inside its border counts once.
int Cover(const PiecedPicture& pic, Vec2 doc) {
    Vec2 q = doc * k;
    int n = 0;
    bool nearEllipse = false;
    for (const Piece& p : pic.pieces) {
        if (p.isEllipse) {
            double dx = (q.x - p.center.x) / p.radius.x, dy = (q.y - p.center.y) / p.radius.y;
            double d = std::sqrt(dx * dx + dy * dy);
            n += d < 1;
            nearEllipse = nearEllipse || (d < 1 && d > 1 - 0.25 / std::min(p.radius.x, p.radius.y));
            continue;
        }
        bool in = false;
        const Ring& r = p.outline;
        for (size_t i = 0, j = r.size() - 1; i < r.size(); j = i++)
            if ((r[i].y > q.y) != (r[j].y > q.y) &&
                q.x < (r[j].x - r[i].x) * (q.y - r[i].y) / (r[j].y - r[i].y) + r[i].x)
                in = !in;
        n += in;
    }
    return nearEllipse ? std::min(n, 1) : n;
}

// The longest run of consecutive short edges that are each horizontal or vertical and turn
// between the two: the mark of a picture traced on a grid.
int LongestStaircase(const Ring& r, double shortEdge) {
    int longest = 0, run = 0;
    char last = 0;
    for (size_t i = 0; i < 2 * r.size(); ++i) {
        Vec2 a = r[i % r.size()], b = r[(i + 1) % r.size()];
        char dir = a.y == b.y ? 'h' : a.x == b.x ? 'v' : 0;
        bool step = dir && Length(b - a) < shortEdge;
        run = step ? (dir != last ? run + 1 : 1) : 0;
        last = step ? dir : 0;
        longest = std::max(longest, std::min(run, static_cast<int>(r.size())));
    }
    return longest;
}

}  // namespace

TEST(PiecePartitionTest, CurvesUnderAnotherShapeHaveExactEdgesAndTheAreasAddUp) {
    // A circle drawn as a path of arcs, half covered by a slanted band, with a small ellipse on
    // top that nothing covers.
    const std::string body = kFrame +
                             "<path fill=\"#e04040\" d=\"M4 16a12 12 0 1 0 24 0a12 12 0 1 0-24 "
                             "0\"/><path fill=\"#4080e0\" d=\"M0 20L32 12v8L0 28z\"/>"
                             "<ellipse cx=\"10\" cy=\"8\" rx=\"3\" ry=\"2\" fill=\"#ffffff\"/>";
    PiecedPicture pic = Build(body, 12);
    ASSERT_GE(pic.pieces.size(), 12u);
    for (const Piece& p : pic.pieces) {
        if (!p.isEllipse) {
            EXPECT_LE(LongestStaircase(p.outline, k), 2);
        }
    }
    // The frame is the visible area: 32 × 32, each point of it in exactly one piece.
    EXPECT_NEAR(TotalArea(pic), 1024 * k * k, 1024 * k * k * 0.001);
    for (double y = 0.37; y < 32; y += 0.73)
        for (double x = 0.29; x < 32; x += 0.61) EXPECT_EQ(Cover(pic, {x, y}), 1) << x << "," << y;
    // Unfaceted, the band's visible part is its whole parallelogram (8 × 32).
    EXPECT_NEAR(TotalArea(Build(body), {0x40, 0x80, 0xe0}), 256 * k * k, 256 * k * k * 1e-4);
    int ellipses = 0;
    for (const Piece& p : pic.pieces) ellipses += p.isEllipse;
    EXPECT_EQ(ellipses, 1);
}

TEST(PiecePartitionTest, NeighboursShareTheirBorderPoints) {
    PiecedPicture pic = Build(kFrame +
                                  "<circle cx=\"16\" cy=\"16\" r=\"9\" fill=\"#808080\"/>"
                                  "<path fill=\"#30a030\" d=\"M16 0h16v32H16z\"/>",
                              20);
    // A point of one outline that lies on another outline's edge is also a point of that
    // outline: no T-junctions, so nothing shows between the pieces.
    for (size_t i = 0; i < pic.pieces.size(); ++i) {
        const Ring& r = pic.pieces[i].outline;
        for (size_t j = 0; j < pic.pieces.size(); ++j) {
            if (i == j)
                continue;
            for (Vec2 v : pic.pieces[j].outline)
                for (size_t k = 0; k < r.size(); ++k) {
                    Vec2 a = r[k], b = r[(k + 1) % r.size()], d = b - a, w = v - a;
                    double len = Length(d), t = (w.x * d.x + w.y * d.y) / (len * len);
                    double off = std::abs(w.x * d.y - w.y * d.x) / len;
                    bool inside = t > 1e-9 && t < 1 - 1e-9 && off < 0.005;
                    EXPECT_FALSE(inside) << "piece " << j << " point " << v.x << "," << v.y
                                         << " on an edge of piece " << i;
                }
        }
    }
    EXPECT_NEAR(TotalArea(pic), 1024 * k * k, 1024 * k * k * 0.001);
}

TEST(PiecePartitionTest, CoveredPartsAreRemovedAndHolesCutOpen) {
    // A red square with a blue square on top, off the red one's border: the red piece would need
    // a hole, so it is cut into hole-free parts.
    PiecedPicture pic = Build(
        "<path fill=\"#ff0000\" d=\"M0 0h32v32H0z\"/><path fill=\"#0000ff\" d=\"M8 8h6v6h-6z\"/>");
    EXPECT_NEAR(TotalArea(pic, {255, 0, 0}), (1024 - 36) * k * k, 1);
    EXPECT_NEAR(TotalArea(pic, {0, 0, 255}), 36 * k * k, 1);
    EXPECT_GE(pic.pieces.size(), 3u);
    for (double y = 0.3; y < 32; y += 0.71)
        for (double x = 0.3; x < 32; x += 0.67) EXPECT_EQ(Cover(pic, {x, y}), 1) << x << "," << y;
    EXPECT_EQ(Cover(pic, {33, 10}), 0);
}

TEST(PiecePartitionTest, FillRulesDecideWhatIsAHole) {
    const char* ring = "M0 0h32v32H0z M8 8h6v6H8z";
    PiecedPicture evenOdd =
        Build(std::string("<path fill-rule=\"evenodd\" fill=\"#00ff00\" d=\"") + ring + "\"/>");
    EXPECT_NEAR(TotalArea(evenOdd, {0, 255, 0}), (1024 - 36) * k * k, 1);
    EXPECT_EQ(Cover(evenOdd, {11, 11}), 0);
    EXPECT_EQ(Cover(evenOdd, {20, 20}), 1);
    PiecedPicture nonZero = Build(std::string("<path fill=\"#00ff00\" d=\"") + ring + "\"/>");
    EXPECT_NEAR(TotalArea(nonZero, {0, 255, 0}), 1024 * k * k, 1);  // same winding: no hole
    EXPECT_EQ(nonZero.pieces.size(), 1u);
}

TEST(PiecePartitionTest, FacetsReachTheTargetWithShadesThatFallWithTheCount) {
    const struct {
        const char* fill;
        int target;
        double shade;  // the largest change of lightness, a share of the scale
    } cases[] = {
        {"#3080c0", 16, 0.025},      // a gentle level: 2.5 % towards white or black
        {"#3080c0", 32, 0.025 / 4},  // twice the pieces, a quarter of the shade
        {"#f0f0f0", 16, 0},          // near-white, grey and white get none
        {"#808080", 25, 0},
    };
    for (const auto& c : cases) {
        PiecedPicture pic =
            Build(std::string("<path fill=\"") + c.fill + "\" d=\"M0 0h32v32H0z\"/>", c.target);
        EXPECT_GE(pic.pieces.size(), static_cast<size_t>(c.target)) << c.fill;
        EXPECT_LE(pic.pieces.size(), static_cast<size_t>(c.target) + 3) << c.fill;
        bool shaded = false;
        const int want[] = {std::stoi(std::string(c.fill + 1, 2), nullptr, 16),
                            std::stoi(std::string(c.fill + 3, 2), nullptr, 16),
                            std::stoi(std::string(c.fill + 5, 2), nullptr, 16)};
        for (const Piece& p : pic.pieces) {
            const int got[] = {p.fill.r, p.fill.g, p.fill.b};
            for (int i = 0; i < 3; ++i) {
                EXPECT_LE(std::abs(got[i] - want[i]), 255 * c.shade + 1) << c.fill;
                shaded |= got[i] != want[i];
            }
        }
        EXPECT_EQ(shaded, c.shade > 0) << c.fill;
        EXPECT_NEAR(TotalArea(pic), 1024 * k * k, 1024 * k * k * 1e-5) << c.fill;  // 0.01 grid
        for (double y = 0.4; y < 32; y += 1.3)
            for (double x = 0.3; x < 32; x += 1.1) EXPECT_EQ(Cover(pic, {x, y}), 1) << c.fill;
    }
}

TEST(PiecePartitionTest, AColourShareSpreadsTheCutsOverTheColours) {
    // Four fifths of the picture yellow: cut largest first, nearly every piece would be yellow.
    const std::string body =
        "<path fill=\"#f0c020\" d=\"M0 0h32v26H0z\"/>"
        "<path fill=\"#3060c0\" d=\"M0 26h16v6H0z\"/>"
        "<path fill=\"#c03030\" d=\"M16 26h16v6H16z\"/>";
    auto share = [](const PiecedPicture& pic) {
        std::vector<Rgb> fills;
        for (const Piece& p : pic.pieces) fills.push_back(p.fill);
        return ColourShare::Largest(fills);
    };
    EXPECT_GT(share(Build(body, 40)), 0.7);
    PiecedPicture spread = Build(body, 40, ColourShare::kAim);
    EXPECT_GE(spread.pieces.size(), 40u);
    EXPECT_LE(share(spread), ColourShare::kAim + 0.03);
}

TEST(PiecePartitionTest, WholeEllipsesStayExactAndCoveredOnesBecomePolygons) {
    PiecedPicture whole = Build("<ellipse cx=\"16\" cy=\"12\" rx=\"9\" ry=\"5\" fill=\"#fff\"/>");
    ASSERT_EQ(whole.pieces.size(), 1u);
    ASSERT_TRUE(whole.pieces[0].isEllipse);
    EXPECT_DOUBLE_EQ(whole.pieces[0].center.x, 320);  // the box from (0, 0): 18 × 10 → 640 × 356
    EXPECT_NEAR(whole.pieces[0].radius.y, 5 * 640.0 / 18, 1e-9);
    EXPECT_NEAR(whole.height, 10 * 640.0 / 18, 1e-9);

    PiecedPicture covered = Build(kFrame +
                                  "<circle cx=\"16\" cy=\"16\" r=\"8\" fill=\"#fff\"/><path "
                                  "fill=\"#000\" d=\"M16 0h16v32h-16z\"/>");
    for (const Piece& p : covered.pieces) EXPECT_FALSE(p.isEllipse);
    // Flattened within a quarter unit: the half circle loses less than its arc times that.
    EXPECT_NEAR(TotalArea(covered, {255, 255, 255}), M_PI * 64 / 2 * k * k, M_PI * 8 * k * 0.25);
}

TEST(PiecePartitionTest, SpecksAndSliversJoinTheirNeighbour) {
    // A 4-unit dot is below the smallest piece, a hairline below the thinnest: they join the
    // square.
    PiecedPicture pic = Build(
        "<path fill=\"#ff0000\" d=\"M0 0h32v32H0z\"/><path fill=\"#0000ff\" d=\"M10 "
        "10h.2v.2h-.2z\"/><path fill=\"#00ff00\" d=\"M2 20h28v.02H2z\"/>");
    ASSERT_EQ(pic.pieces.size(), 1u);
    EXPECT_NEAR(AreaOf(pic.pieces[0]), 1024 * k * k, 1);
}

TEST(PiecePartitionTest, ContentOutsideTheViewBoxIsKept) {
    // The content's box is the picture, whatever the view box says: nothing is cut off.
    PiecedPicture pic = Build(
        "<path fill=\"#00d26a\" d=\"M4 -2h8l4 6H4z\"/>"
        "<path fill=\"#86d72f\" d=\"M2 4h28v26H2z\"/>");
    EXPECT_NEAR(pic.width, 28 * k, 1e-9);
    EXPECT_NEAR(pic.height, 32 * k, 1e-9);
    double top = 1e9;
    for (const Piece& p : pic.pieces)
        for (Vec2 v : p.outline) top = std::min(top, v.y);
    EXPECT_DOUBLE_EQ(top, 0);
    EXPECT_NEAR(TotalArea(pic, {0x00, 0xd2, 0x6a}), 60 * k * k, 1);  // the whole leaf
}
