// Building non-overlapping pieces: hidden parts removed, holes cut open, facets, shared borders,
// whole ellipses kept.
#include <gtest/gtest.h>

#include <cmath>

#include "PiecePartition.h"
#include "SvgReader.h"

using namespace svg2level;

namespace {

std::vector<Piece> Build(const std::string& body, int target = 0) {
    SvgPicture pic = ReadSvg(WrapIconBody(body, 32, 32), 0.01);
    PartitionOptions opt;
    opt.targetPieces = target;
    opt.seed = 7;
    return BuildPieces(pic, opt);
}

double AreaOf(const Piece& p) {
    return p.isEllipse ? M_PI * p.radius.x * p.radius.y : std::abs(SignedArea(p.outline));
}

double TotalArea(const std::vector<Piece>& pieces, Rgb colour) {
    double a = 0;
    for (const Piece& p : pieces)
        if (p.fill == colour)
            a += AreaOf(p);
    return a;
}

// Counts how many pieces cover the point (even-odd point-in-polygon).
int Cover(const std::vector<Piece>& pieces, Vec2 q) {
    int n = 0;
    for (const Piece& p : pieces) {
        if (p.isEllipse) {
            double dx = (q.x - p.center.x) / p.radius.x, dy = (q.y - p.center.y) / p.radius.y;
            n += dx * dx + dy * dy < 1;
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
    return n;
}

}  // namespace

TEST(PiecePartition, CoveredPartsAreRemovedAndHolesCutOpen) {
    // A red square with a blue square on top, off the red one's border: the red piece would need
    // a hole, so it is cut into hole-free parts.
    std::vector<Piece> pieces = Build(
        "<path fill=\"#ff0000\" d=\"M2 2h20v20h-20z\"/><path fill=\"#0000ff\" d=\"M8 "
        "8h6v6h-6z\"/>");
    EXPECT_NEAR(TotalArea(pieces, {255, 0, 0}), 400 - 36, 1.0);
    EXPECT_NEAR(TotalArea(pieces, {0, 0, 255}), 36, 0.5);
    EXPECT_GE(pieces.size(), 3u);
    // Every point of the picture lies in exactly one piece; outside it in none.
    for (double y = 2.3; y < 22; y += 0.71)
        for (double x = 2.3; x < 22; x += 0.67)
            EXPECT_EQ(Cover(pieces, {x, y}), 1) << x << "," << y;
    EXPECT_EQ(Cover(pieces, {1, 1}), 0);
    EXPECT_EQ(Cover(pieces, {25, 10}), 0);
}

TEST(PiecePartition, FillRulesDecideWhatIsAHole) {
    const char* ring = "M2 2h20v20h-20z M8 8h6v6h-6z";
    std::vector<Piece> evenOdd =
        Build(std::string("<path fill-rule=\"evenodd\" fill=\"#00ff00\" d=\"") + ring + "\"/>");
    EXPECT_NEAR(TotalArea(evenOdd, {0, 255, 0}), 400 - 36, 1.0);
    EXPECT_EQ(Cover(evenOdd, {11, 11}), 0);
    std::vector<Piece> nonZero = Build(std::string("<path fill=\"#00ff00\" d=\"") + ring + "\"/>");
    EXPECT_NEAR(TotalArea(nonZero, {0, 255, 0}), 400, 1.0);  // same winding: no hole
}

TEST(PiecePartition, FacetsReachTheTargetWithSlightShades) {
    std::vector<Piece> pieces = Build("<path fill=\"#808080\" d=\"M0 0h32v32h-32z\"/>", 25);
    EXPECT_GE(pieces.size(), 25u);
    EXPECT_LE(pieces.size(), 28u);
    double total = 0;
    for (const Piece& p : pieces) {
        total += AreaOf(p);
        EXPECT_LE(std::abs(p.fill.r - 128), 128 * 0.05 + 1);
        EXPECT_EQ(p.fill.r, p.fill.g);
        EXPECT_EQ(p.fill.g, p.fill.b);
    }
    EXPECT_NEAR(total, 1024, 2.0);  // shared borders: no gaps, no overlaps
    for (double y = 0.4; y < 32; y += 1.3)
        for (double x = 0.3; x < 32; x += 1.1) EXPECT_EQ(Cover(pieces, {x, y}), 1);
}

TEST(PiecePartition, WholeEllipsesStayExactAndCoveredOnesBecomePolygons) {
    std::vector<Piece> whole =
        Build("<ellipse cx=\"16\" cy=\"12\" rx=\"9\" ry=\"5\" fill=\"#fff\"/>");
    ASSERT_EQ(whole.size(), 1u);
    ASSERT_TRUE(whole[0].isEllipse);
    EXPECT_DOUBLE_EQ(whole[0].center.x, 16);
    EXPECT_DOUBLE_EQ(whole[0].radius.y, 5);

    std::vector<Piece> covered = Build(
        "<circle cx=\"16\" cy=\"16\" r=\"8\" fill=\"#fff\"/><path fill=\"#000\" d=\"M16 "
        "0h16v32h-16z\"/>");
    for (const Piece& p : covered) EXPECT_FALSE(p.isEllipse);
    EXPECT_NEAR(TotalArea(covered, {255, 255, 255}), M_PI * 64 / 2, 1.5);
}

TEST(PiecePartition, SpecksJoinTheirNeighbour) {
    // A 0.2-unit dot is below the smallest piece: it disappears into the square around it.
    std::vector<Piece> pieces = Build(
        "<path fill=\"#ff0000\" d=\"M2 2h20v20h-20z\"/><path fill=\"#0000ff\" d=\"M10 "
        "10h.2v.2h-.2z\"/>");
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_NEAR(AreaOf(pieces[0]), 400, 0.5);
}
