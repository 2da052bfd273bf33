// The blur pass: the reduced image size, and a pass that spreads a bright point to its
// neighbours while keeping the picture's total light.
#include <gtest/gtest.h>

#include "fx/SimpleBlurEffect.h"

namespace {

TEST(SimpleBlurEffectTest, WorksOnAQuarterOfWidthAndHeight) {
    SimpleBlurEffect blur;
    EXPECT_FLOAT_EQ(blur.BlurRadius, 1.0f);
    EXPECT_EQ(blur.downSample, 2);
    EXPECT_EQ(blur.iteration, 2);
    const SDL_Point small = blur.ReducedSize(1080, 1920);
    EXPECT_EQ(small.x, 270);
    EXPECT_EQ(small.y, 480);
}

TEST(SimpleBlurEffectTest, PassSpreadsLightAndKeepsItsSum) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 9, 9, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, 0);
    auto red = [s](int x, int y) { return static_cast<Uint8*>(s->pixels)[y * s->pitch + x * 4]; };
    static_cast<Uint8*>(s->pixels)[4 * s->pitch + 4 * 4] = 240;
    SimpleBlurEffect::BlurPass(s, 1.0f);
    EXPECT_EQ(red(4, 4), 60);  // 240 * 1/2 * 1/2
    EXPECT_EQ(red(3, 4), 30);
    EXPECT_EQ(red(3, 3), 15);
    int sum = 0;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) sum += red(x, y);
    EXPECT_EQ(sum, 240);
    SDL_FreeSurface(s);
}

}  // namespace
