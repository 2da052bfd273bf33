// Reading SVG into shapes: path commands and curve flattening, transforms, fills, and the
// refusal of what a flat level picture cannot show.
#include <gtest/gtest.h>

#include <cmath>

#include "convert/PathFlattener.h"
#include "convert/SvgError.h"
#include "convert/SvgReader.h"

using namespace svg2level;

namespace {

// Areas are summed ring by ring as absolute values, so the winding direction does not matter and
// the rings of one path cannot cancel out. A hole would add to the sum, not reduce it.
double AreaOf(const std::vector<Ring>& rings) {
    double a = 0;
    for (const Ring& r : rings) a += std::abs(SignedArea(r));
    return a;
}

// The 32 by 32 size given here is what the transform test reads back as pic.width.
SvgPicture Read(const std::string& body) {
    return ReadSvg(WrapIconBody(body, 32, 32), 0.01);
}

}  // namespace

TEST(PathFlattenerTest, CommandsGiveTheExpectedAreas) {
    struct Case {
        const char* d;
        double area;
    } cases[] = {
        {"M0 0H10V10H0Z", 100},
        {"m0 0h10v10h-10z", 100},
        {"M0 0 10 0 10 10 0 10z", 100},  // pairs after M are linetos
        {"M0,0L10-0L10,10L0,10", 100},   // open subpath, packed numbers
        {"M0 10A10 10 0 0 0 20 10A10 10 0 0 0 0 10Z", M_PI * 100},
        {"M0 0Q5 10 10 0Z", 10.0 * 10 * 2 / 3 / 2},       // parabola segment: 2/3 of its hull box
        {"M0 0C0 5.5228 4.4772 10 10 10V0Z", M_PI * 25},  // quarter circle, radius 10
        {"M0 0h4v4h-4z M10 10h4v4h-4z", 32},              // two subpaths, two rings
        {"M0 0C0 2 2 4 4 4S8 2 8 0Z", 0},  // area checked below against a fine reference
    };
    // An area of 0 marks the case without a closed-form value; it takes the second branch and is
    // compared with a finer flattening.
    for (const Case& c : cases) {
        std::vector<Ring> rings = FlattenPath(c.d, Affine{}, 0.001);
        if (c.area > 0) {
            double tol = c.area * 0.002;
            // The cubic case gets a fixed allowance because a Bezier curve only approximates a
            // quarter circle: for 78.54 the tolerance is 0.0785 + 0.05, about 0.13. The search is
            // for a capital C.
            if (std::string(c.d).find('C') != std::string::npos)
                tol = c.area * 0.001 + 0.05;
            EXPECT_NEAR(AreaOf(rings), c.area, tol) << c.d;
        } else {
            // The reference comes from the same flattener, so this checks that the coarse result
            // has converged. The lower bound of 20 keeps two empty results from passing as equal;
            // the exact area under the two halves is 24.4.
            double fine = AreaOf(FlattenPath(c.d, Affine{}, 1e-6));
            EXPECT_NEAR(AreaOf(rings), fine, 0.01) << c.d;
            EXPECT_GT(fine, 20);
        }
    }
}

TEST(PathFlattenerTest, SmoothCurvesReflectThePreviousControlPoint) {
    // T mirrors Q's control point (2, 4) about (4, 0): the second hump dips to y = -2.
    Ring quad = FlattenPath("M0 0Q2 4 4 0T8 0", Affine{}, 0.001).at(0);
    // S mirrors C's second control point (2, 4) about (4, 4): (6, 4), so the curve stays above 0.
    Ring cubic = FlattenPath("M0 0C0 2 2 4 4 4S8 2 8 0", Affine{}, 0.001).at(0);
    auto yRange = [](const Ring& r) {
        double lo = 1e9, hi = -1e9;
        for (Vec2 p : r) lo = std::min(lo, p.y), hi = std::max(hi, p.y);
        return std::pair{lo, hi};
    };
    // A quadratic with both ends at y = 0 reaches half the height of its control point: 2 for (2,
    // 4), and -2 for the mirrored (6, -4). The peak need not be a vertex of the flattened ring,
    // hence the wider tolerance.
    EXPECT_NEAR(yRange(quad).first, -2, 0.01);
    EXPECT_NEAR(yRange(quad).second, 2, 0.01);
    // The lowest and highest points of the cubic are ends of its segments, (0, 0) and (4, 4),
    // which the ring must contain, so these can be compared almost exactly.
    EXPECT_NEAR(yRange(cubic).first, 0, 1e-9);
    EXPECT_NEAR(yRange(cubic).second, 4, 1e-9);
    // The subpath is open, so the ring ends at the curve's last point and does not repeat the
    // start.
    EXPECT_NEAR(cubic.back().x, 8, 1e-9);
}

TEST(PathFlattenerTest, CurvesStayWithinTheToleranceAfterTheTransform) {
    const double tol = 0.05;
    // The circle of radius 10 about (10, 10) becomes one of radius 30 about (30, 30). If the
    // tolerance were applied before the scaling, chords could sag by 3 * 0.05 = 0.15 in the
    // result.
    Affine scale = Affine::Scale(3, 3);
    std::vector<Ring> rings = FlattenPath("M0 10A10 10 0 1 1 20 10A10 10 0 1 1 0 10Z", scale, tol);
    ASSERT_EQ(rings.size(), 1u);
    // Flattening may leave the circle between vertices, but the vertices themselves must lie on
    // it.
    for (Vec2 p : rings[0]) EXPECT_NEAR(Length(p - Vec2{30, 30}), 30, 1e-9);
    // Chords sag at most tol from the circle of radius 30.
    const Ring& r = rings[0];
    for (size_t i = 0; i < r.size(); ++i) {
        // The modulo pairs the last point with the first, so the closing edge is measured too. The
        // midpoint of a chord is where it lies farthest inside the circle.
        Vec2 mid = (r[i] + r[(i + 1) % r.size()]) * 0.5;
        EXPECT_LE(30 - Length(mid - Vec2{30, 30}), tol + 1e-9);
    }
    // Forty even chords would sag 30 * (1 - cos(pi / 40)), about 0.09, so a ring that keeps to
    // 0.05 needs more points than that.
    EXPECT_GT(r.size(), 40u);
}

TEST(PathFlattenerTest, MalformedDataIsRefused) {
    // In order: drawing before any move, a coordinate pair cut short, an unknown command letter,
    // and an arc flag that is neither 0 nor 1.
    for (const char* d : {"L10 10", "M0 0 L10", "M0 0 X5 5", "M0 0 A5 5 0 2 0 10 10"})
        EXPECT_THROW(FlattenPath(d, Affine{}, 0.1), SvgError) << d;
}

TEST(SvgReaderTest, TransformsAndInheritedFillsAreResolved) {
    SvgPicture pic = Read(
        "<g fill=\"#ff0000\" transform=\"translate(10 5)\">"
        "<g transform=\"scale(2)\"><rect x=\"1\" y=\"1\" width=\"2\" height=\"3\"/></g>"
        "<path style=\"fill:#00ff00\" fill=\"#0000ff\" d=\"M0 0h1v1z\" transform=\"rotate(90)\"/>"
        "<path fill=\"none\" d=\"M0 0h5v5z\"/></g><circle cx=\"1\" cy=\"1\" r=\"1\"/>");
    // Four elements are drawn in the body, but the path with fill "none" yields no shape.
    ASSERT_EQ(pic.shapes.size(), 3u);
    EXPECT_EQ(pic.width, 32);
    const SvgShape& rect = pic.shapes[0];
    EXPECT_EQ(rect.fill, (Rgb{255, 0, 0}));
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (Vec2 p : rect.rings[0]) {
        minX = std::min(minX, p.x), minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    }
    // The inner scale applies before the outer translate: x runs from 1 to 3, scales to 2 to 6 and
    // moves to 12 to 16; y runs from 1 to 4, scales to 2 to 8 and moves to 7 to 13.
    EXPECT_NEAR(minX, 12, 1e-9);
    EXPECT_NEAR(minY, 7, 1e-9);
    EXPECT_NEAR(maxX, 16, 1e-9);
    EXPECT_NEAR(maxY, 13, 1e-9);
    const SvgShape& tri =
        pic.shapes[1];  // style beats the attribute; rotate(90) maps (1,0) to (0,1)
    EXPECT_EQ(tri.fill, (Rgb{0, 255, 0}));
    // The path's own rotation comes first, then the group's translate: (1, 0) turns to (0, 1) and
    // moves to (10, 6).
    EXPECT_NEAR(tri.rings[0][1].x, 10, 1e-9);
    EXPECT_NEAR(tri.rings[0][1].y, 6, 1e-9);
    EXPECT_EQ(pic.shapes[2].fill, (Rgb{0, 0, 0}));  // the default fill
}

TEST(SvgReaderTest, EllipsesStayEllipsesOnlyWhileAxisAligned) {
    SvgPicture pic = Read(
        "<g transform=\"translate(4 2) scale(2 3)\"><ellipse cx=\"1\" cy=\"2\" rx=\"1\" ry=\"0.5\" "
        "fill=\"#abc\"/></g><circle transform=\"rotate(30)\" cx=\"5\" cy=\"5\" r=\"2\" "
        "fill=\"red\"/>");
    ASSERT_EQ(pic.shapes.size(), 2u);
    const SvgShape& e = pic.shapes[0];
    ASSERT_TRUE(e.isEllipse);
    EXPECT_EQ(e.fill, (Rgb{0xaa, 0xbb, 0xcc}));
    // Center (1, 2) scales by (2, 3) to (2, 6) and moves by (4, 2) to (6, 8). The radii only
    // scale: 1 * 2 and 0.5 * 3.
    EXPECT_NEAR(e.center.x, 6, 1e-9);
    EXPECT_NEAR(e.center.y, 8, 1e-9);
    EXPECT_NEAR(e.radius.x, 2, 1e-9);
    EXPECT_NEAR(e.radius.y, 1.5, 1e-9);
    // A rotated circle comes back as rings even though it is still a circle; its area, 4 pi, is
    // unchanged by the rotation.
    EXPECT_FALSE(pic.shapes[1].isEllipse);
    EXPECT_NEAR(AreaOf(pic.shapes[1].rings), M_PI * 4, 0.1);
}

TEST(SvgReaderTest, WhatFlatPiecesCannotShowIsRefusedByName) {
    struct Case {
        const char* body;
        const char* mention;
    } cases[] = {
        {"<path fill=\"url(#g)\" d=\"M0 0h1v1z\"/>", "gradient"},
        {"<path fill=\"#fff\" stroke=\"#000\" d=\"M0 0h1v1z\"/>", "stroke"},
        {"<g clip-path=\"url(#c)\"><path d=\"M0 0h1v1z\"/></g>", "clip-path"},
        {"<path mask=\"url(#m)\" d=\"M0 0h1v1z\"/>", "mask"},
        {"<path opacity=\".5\" d=\"M0 0h1v1z\"/>", "opacity"},
        {"<path fill-opacity=\"0.2\" d=\"M0 0h1v1z\"/>", "fill-opacity"},
        {"<use href=\"#a\"/>", "<use>"},
        {"<text>hi</text>", "<text>"},
        {"<rect width=\"50%\" height=\"2\"/>", "percentage"},
        {"<path d=\"M0 0h1v1z\" transform=\"shear(2)\"/>", "transform"},
        {"<path d=\"M0 0h1v1z\"", "XML"},
    };
    for (const Case& c : cases) {
        try {
            Read(c.body);
            // A non-fatal failure lets the remaining cases run. An exception of another type is
            // not caught here and fails the test.
            ADD_FAILURE() << "accepted: " << c.body;
        } catch (const SvgError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos)
                << c.body << " -> " << e.what();
        }
    }
}

// A gradient is refused when a fill refers to it, not when it is merely defined. Likewise stroke
// "none" passes, while a stroke with a color is refused.
TEST(SvgReaderTest, GradientDefinitionsThatAreNotUsedAreHarmless) {
    SvgPicture pic = Read(
        "<defs><linearGradient id=\"g\"><stop offset=\"0\"/></linearGradient></defs>"
        "<path stroke=\"none\" fill=\"#123456\" d=\"M0 0h1v1z\"/>");
    ASSERT_EQ(pic.shapes.size(), 1u);
    EXPECT_EQ(pic.shapes[0].fill.Hex(), "#123456");
}
