// The coverage raster's own cases give the pixels of its edge-by-edge fill: a box along the axes,
// filled without the edge raster, holds what the same box given with one more point on an edge
// (which takes the edge raster) holds; a mask and covered boxes keep their pixels, and the rest
// are the unmasked fill's.
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "gui/CoverageRaster.h"

namespace {

constexpr int kW = 48, kH = 40;
constexpr Uint32 kBackground = 0xFF3070A0u;

std::vector<Uint32> Filled(const std::vector<glm::vec2>& loop, gui::Color color,
                           const SDL_Rect* mask = nullptr,
                           std::vector<gui::PixelBox> covered = {}) {
    std::vector<Uint32> pixels(kW * kH, kBackground);
    gui::CoverageRaster raster(pixels.data(), kW * 4, {0, 0, kW, kH});
    raster.Fill({loop}, color, {0, 0, kW, kH}, mask, covered);
    return pixels;
}

// The box as four corners, and with a point halfway along its top edge.
std::vector<glm::vec2> Box(glm::vec2 a, glm::vec2 b) {
    return {a, {b.x, a.y}, b, {a.x, b.y}};
}
std::vector<glm::vec2> BoxWithMidpoint(glm::vec2 a, glm::vec2 b) {
    return {a, {(a.x + b.x) / 2, a.y}, {b.x, a.y}, b, {a.x, b.y}};
}

TEST(CoverageRasterTest, ABoxAlongTheAxesHoldsWhatTheEdgeRasterGivesIt) {
    struct Case {
        const char* box;
        glm::vec2 a, b;
        gui::Color color;
    };
    const std::vector<Case> cases = {
        {"on whole pixels", {4, 5}, {30, 20}, {1, 0.5f, 0, 1}},
        {"between pixels", {4.3f, 5.7f}, {30.6f, 20.2f}, {1, 0.5f, 0, 1}},
        {"translucent", {4.3f, 5.7f}, {30.6f, 20.2f}, {0.2f, 0.9f, 0.4f, 0.45f}},
        {"wound the other way", {30.6f, 20.2f}, {4.3f, 5.7f}, {0.2f, 0.9f, 0.4f, 0.45f}},
        {"inside one column", {10.2f, 3.1f}, {10.7f, 30.5f}, {1, 1, 1, 1}},
        {"inside one row", {2.5f, 9.25f}, {40.5f, 9.75f}, {1, 1, 1, 1}},
        {"past the frame", {-5.5f, -3.2f}, {60.4f, 50.1f}, {0.1f, 0.2f, 0.3f, 0.8f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        EXPECT_EQ(Filled(Box(c.a, c.b), c.color), Filled(BoxWithMidpoint(c.a, c.b), c.color));
    }
}

TEST(CoverageRasterTest, AMaskAndCoveredBoxesKeepTheirPixelsAndTheRestAreTheWholeFills) {
    const SDL_Rect mask{6, 4, 30, 30};
    const std::vector<gui::PixelBox> covered = {{10, 8, 20, 16}, {15, 12, 25, 30}, {0, 0, 8, 8}};
    auto kept = [&](int x, int y) {
        const bool inMask =
            x >= mask.x && x < mask.x + mask.w && y >= mask.y && y < mask.y + mask.h;
        bool under = false;
        for (const gui::PixelBox& c : covered)
            under |= x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
        return !inMask || under;
    };
    for (const auto& loop :
         {Box({3.4f, 2.6f}, {40.2f, 37.5f}), std::vector<glm::vec2>{{3, 3}, {44, 10}, {20, 38}}}) {
        for (const gui::Color color : {gui::Color{1, 0, 0, 1}, gui::Color{0, 1, 0, 0.5f}}) {
            const std::vector<Uint32> whole = Filled(loop, color);
            const std::vector<Uint32> part = Filled(loop, color, &mask, covered);
            for (int y = 0; y < kH; ++y) {
                for (int x = 0; x < kW; ++x) {
                    ASSERT_EQ(part[y * kW + x], kept(x, y) ? kBackground : whole[y * kW + x])
                        << "at " << x << ", " << y;
                }
            }
        }
    }
}

}  // namespace
