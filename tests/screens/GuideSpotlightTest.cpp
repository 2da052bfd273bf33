// The guide's shade, drawn at a window's fractional scale over a white page: one even layer with
// a hole of the card's rounded shape.
#include "screens/GuideSpotlight.h"

#include <SDL_image.h>
#include "BuildPaths.h"

#include <memory>
#include <string>

#include "engine/Screen.h"
#include "gui/GuiEngine.h"
#include "gui/Shape.h"

namespace {

class GuideSpotlightTest : public guitest::GuiEngine {
  protected:
    void SetUp() override {
        GuiEngine::SetUp();
        engine::Engine::I().SetRendering(true);
        engine::Screen::SetSize(450, 800);  // 0.6 pixels a unit, like the default window
    }
    void TearDown() override {
        engine::Screen::SetSize(750, 1334);
        GuiEngine::TearDown();
    }
    // The frame's pixels (RGBA32), read back from a screenshot.
    SDL_Surface* Shot() {
        const std::string file = std::string(TESSA_BINARY_DIR) + "/guide_spotlight.png";
        engine::Engine::I().SaveScreenshot(file);
        SDL_Surface* loaded = IMG_Load(file.c_str());
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        return s;
    }
    static int Red(SDL_Surface* s, int x, int y) {
        return static_cast<const Uint8*>(s->pixels)[y * s->pitch + x * 4];
    }
};

TEST_F(GuideSpotlightTest, OneEvenShadeWithARoundedHole) {
    auto page = std::make_unique<gui::Shape>();
    page->SetSize(750, 1334);
    page->DrawRect(0, {}, {1, 1, 1, 1});
    gui::Root::I().AddChild(std::move(page));
    auto spot = std::make_unique<GuideSpotlight>();
    spot->SetSize(750, 1334);
    spot->SetHole({28, 340, 230, 256}, 38);
    spot->SetColor({0, 0, 0, 0.5f});
    gui::Root::I().AddChild(std::move(spot));
    Frames(1);
    SDL_Surface* s = Shot();
    const int shade = Red(s, 400, 100);
    EXPECT_NEAR(shade, 128, 2);
    // Every pixel away from the hole has the same shade (to a level the eye cannot tell):
    // nothing where pieces would meet, along the rows of the hole's top and bottom edges and
    // the columns beside it (the frame's last pixel row and column are left out).
    auto outsideHole = [](int x, int y) { return x < 15 || x > 156 || y < 203 || y > 359; };
    for (int x = 0; x < 449; ++x) {
        for (int y : {203, 204, 205, 357, 358, 359}) {
            if (outsideHole(x, y)) {
                EXPECT_NEAR(Red(s, x, y), shade, 1) << x << "," << y;
            }
        }
    }
    for (int y = 0; y < 799; ++y) {
        for (int x : {0, 8, 14, 157, 300}) {
            if (outsideHole(x, y)) {
                EXPECT_NEAR(Red(s, x, y), shade, 1) << x << "," << y;
            }
        }
    }
    // Rounded: the corner of the hole's box is shaded, its middle and the ends of its straight
    // edges are not.
    EXPECT_NEAR(Red(s, 18, 206), shade, 1);
    EXPECT_EQ(Red(s, 85, 280), 255);
    EXPECT_EQ(Red(s, 85, 206), 255);
    EXPECT_EQ(Red(s, 18, 280), 255);
    SDL_FreeSurface(s);
}

}  // namespace
