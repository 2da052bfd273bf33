// The painter's pixels, in the software renderer: pieces that share an edge meet without a
// seam; a soft shape fades over its width; drawing straight into the frame's memory gives the
// picture that drawing through the renderer gives, in the same order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "gui/Painter.h"
#include "gui/Sprite.h"

namespace {

constexpr int kSize = 64;

class Frame {
  public:
    Frame()
        : _surface(SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888)),
          _renderer(SDL_CreateSoftwareRenderer(_surface)) {
        SDL_SetRenderDrawColor(_renderer, 255, 255, 255, 255);
        SDL_RenderClear(_renderer);
    }
    ~Frame() {
        gui::Painter::ForgetRenderer(_renderer);
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_surface);
    }
    gui::Painter Painter(bool direct) {
        return direct ? gui::Painter(_renderer, _surface) : gui::Painter(_renderer);
    }
    SDL_Color At(int x, int y) {
        SDL_RenderFlush(_renderer);
        const Uint32 p = static_cast<const Uint32*>(_surface->pixels)[y * kSize + x];
        return {Uint8(p >> 16), Uint8(p >> 8), Uint8(p), Uint8(p >> 24)};
    }
    SDL_Renderer* renderer() { return _renderer; }

  private:
    SDL_Surface* _surface;
    SDL_Renderer* _renderer;
};

int Diff(SDL_Color a, SDL_Color b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

class PainterTest : public ::testing::TestWithParam<bool> {};  // true: into frame memory

TEST_P(PainterTest, PiecesSharingEdgesMeetWithoutASeam) {
    Frame frame;
    {
        gui::Painter painter = frame.Painter(GetParam());
        // A square cut into four triangles at its (off-pixel) centre, in two colours.
        const glm::vec2 c{31.3f, 32.6f}, a{8.2f, 8.7f}, b{55.4f, 8.7f}, d{55.4f, 56.1f},
            e{8.2f, 56.1f};
        const gui::Color brown{0.6f, 0.4f, 0.2f, 1}, tan{0.6f, 0.4f, 0.25f, 1};
        painter.FillPolygon({a, b, c}, brown);
        painter.FillPolygon({b, d, c}, tan);
        painter.FillPolygon({d, e, c}, brown);
        painter.FillPolygon({e, a, c}, tan);
    }
    // No pixel inside lets the white background show through.
    for (int y = 10; y < 55; ++y) {
        for (int x = 10; x < 54; ++x) {
            const SDL_Color p = frame.At(x, y);
            ASSERT_LE(p.r, 154) << x << "," << y;
            ASSERT_LE(p.b, 66) << x << "," << y;
        }
    }
    EXPECT_EQ(frame.At(3, 3).r, 255);  // outside stays as it was
}

TEST_P(PainterTest, DrawingOrderHoldsAcrossFillsSpritesAndRendererDrawing) {
    Frame frame;
    {
        gui::Painter painter = frame.Painter(GetParam());
        painter.FillPolygon({{0, 0}, {40, 0}, {40, 40}, {0, 40}}, {1, 0, 0, 1});
        painter.Flush();
        // Drawn by the renderer itself over the red square...
        const SDL_Rect blue{10, 10, 20, 20};
        SDL_SetRenderDrawColor(frame.renderer(), 0, 0, 255, 255);
        SDL_RenderFillRect(frame.renderer(), &blue);
        // ...and a half-transparent green sprite over both.
        gui::Sprite green =
            gui::Sprite::SoftShape({{15, 15}, {50, 15}, {50, 50}, {15, 50}}, {0, 1, 0, 1}, 2);
        painter.DrawSprite(green, {0, 0}, 0.5f);
    }
    EXPECT_LE(Diff(frame.At(5, 5), {255, 0, 0, 255}), 1);
    EXPECT_LE(Diff(frame.At(12, 12), {0, 0, 255, 255}), 1);
    EXPECT_LE(Diff(frame.At(20, 20), {0, 128, 128, 255}), 2);
    EXPECT_LE(Diff(frame.At(35, 35), {128, 128, 0, 255}), 2);
    EXPECT_LE(Diff(frame.At(45, 45), {128, 255, 128, 255}), 2);
    EXPECT_LE(Diff(frame.At(60, 60), {255, 255, 255, 255}), 1);
}

INSTANTIATE_TEST_SUITE_P(Painter, PainterTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Direct" : "Renderer"; });

TEST(SpriteTest, SoftShapeFadesLinearlyOverItsFeatherOutsideTheOutline) {
    const gui::Sprite s =
        gui::Sprite::SoftShape({{20, 20}, {40, 20}, {40, 40}, {20, 40}}, {1, 0, 0, 0.8f}, 10);
    auto alpha = [&s](int x, int y) {
        const SDL_Rect& r = s.area();
        return static_cast<int>(s.pixels()[(y - r.y) * r.w + (x - r.x)] >> 24);
    };
    EXPECT_EQ(alpha(30, 30), 204);            // inside: the colour's own alpha
    EXPECT_NEAR(alpha(44, 30), 112, 3);       // 4.5 px out: 0.8 * 0.55
    EXPECT_NEAR(alpha(30, 14), 92, 3);        // 5.5 px out: 0.8 * 0.45
    EXPECT_EQ(alpha(50, 30), 0);              // past the feather
    EXPECT_LT(alpha(47, 47), alpha(47, 30));  // corners round off
    // Premultiplied: red equals alpha.
    const Uint32 p = s.pixels()[(30 - s.area().y) * s.area().w + (44 - s.area().x)];
    EXPECT_EQ((p >> 16) & 0xFF, p >> 24);
}

}  // namespace
