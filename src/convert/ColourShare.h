// How much of a picture is one colour, as a player sees it. Fills that differ by at most
// kSameColour in every channel, directly or through others, are one colour: the faint shades of
// one region's facets count together, and so do two source colours a player cannot tell apart.
// A picture cut into many shards of one colour plays as monotonous confetti, so from
// kFirstVariedTab on a level keeps at most kLargest of its pieces in one colour.
#pragma once

#include <vector>

#include "convert/Geometry.h"

namespace svg2level {

class ColourShare {
  public:
    static constexpr int kSameColour = 14;
    static constexpr int kFirstVariedTab = 7;
    static constexpr double kLargest = 0.5;
    static constexpr double kAim = 0.4;  // what the converter aims for

    // Per fill, its colour's number (0, 1, ... in order of first appearance).
    static std::vector<int> Classes(const std::vector<Rgb>& fills);
    // The largest share of the fills in one colour; 0 without fills.
    static double Largest(const std::vector<Rgb>& fills);
    // White, grey or near-white: on these the faintest facet shade reads as dirt.
    static bool Plain(Rgb c);
};

}  // namespace svg2level
