#pragma once
// Look checks of a level picture for `tessa --check-assets`, on the pieces as shipped:
//  - faint steps: neighbours whose fills differ a little (3 to 30, the sum over the channels of
//    0-255) draw a faint line that reads as dirt, not as art. Their shared border, over the
//    side of a square of the picture's area, stays below kLongestFaintBorder;
//  - plain parts (white, grey, near-white) carry no tint at all: two such neighbours of nearly
//    one fill are refused;
//  - from ColourShare::kFirstVariedTab on, at most ColourShare::kLargest of the pieces are one
//    colour, so a harder level is a richer picture, not more shards of one colour.
#include <string>
#include <vector>

#include "puzzle/LevelPicture.h"

class PictureLookCheck {
  public:
    // The gentlest tab's pictures measure up to 3.2; cutting one colour into faintly tinted
    // shards reached 14.
    static constexpr double kLongestFaintBorder = 5;

    struct Look {
        double faintBorder = 0;  // faint shared border over the side of the picture's square
        int plainTints = 0;      // neighbouring plain pieces whose fills differ faintly
        double colourShare = 0;  // largest share of pieces in one colour
    };
    static Look Measure(const LevelPictureData& picture);

    // Appends the picture's problems, each starting with `where`; `tab` is its level's tab.
    static void Check(const LevelPictureData& picture, int tab, const std::string& where,
                      std::vector<std::string>& problems);
};
