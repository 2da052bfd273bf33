// One colour as a player sees it: near fills together, through others too; plain colours.
#include <gtest/gtest.h>

#include "convert/ColourShare.h"

using namespace svg2level;

TEST(ColourShareTest, NearFillsAreOneColourThroughOthersToo) {
    const std::vector<Rgb> fills = {{200, 40, 40}, {212, 40, 40}, {224, 40, 40},  // a chain
                                    {40, 40, 200}, {200, 40, 40}, {200, 60, 40}};
    EXPECT_EQ(ColourShare::Classes(fills), (std::vector<int>{0, 0, 0, 1, 0, 2}));
    EXPECT_DOUBLE_EQ(ColourShare::Largest(fills), 4.0 / 6);
    EXPECT_DOUBLE_EQ(ColourShare::Largest({}), 0);
}

TEST(ColourShareTest, WhiteGreyAndNearWhiteArePlain) {
    EXPECT_TRUE(ColourShare::Plain({255, 255, 255}));
    EXPECT_TRUE(ColourShare::Plain({128, 130, 140}));
    EXPECT_TRUE(ColourShare::Plain({250, 240, 226}));
    EXPECT_FALSE(ColourShare::Plain({255, 200, 40}));
    EXPECT_FALSE(ColourShare::Plain({40, 120, 200}));
}
