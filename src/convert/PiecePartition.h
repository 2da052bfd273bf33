// Turns a layered SVG picture into level pieces that do not overlap. The puzzle draws its pieces
// in depth order, not in file order, so a shape drawn over another would show up behind it on the
// finished picture; the pieces are therefore what is visible of each colour, computed with exact
// polygon operations (Clipper, on integer coordinates of a hundredth of a picture unit):
//  1. each shape, by its fill rule, minus the union of the shapes drawn above it;
//  2. the visible parts of one colour are joined; specks below the minimum area and slivers
//     thinner than a pixel join the neighbour they share most border with;
//  3. a piece that surrounds a hole is cut by a straight line through the hole, since a piece is
//     one outline without holes;
//  4. facets: while there are fewer pieces than asked for, the largest piece is cut by a straight
//     line near its centre across its longest extent (the most compact of a few slightly turned
//     cuts), and the parts get a slight shade variation, like low-poly art. The shade falls as
//     the piece count grows and white, grey and near-white parts get none; with a colour share
//     asked for, the largest piece of a colour that has fewer than that share of the pieces is
//     cut first (then of one below ColourShare::kLargest), so no colour turns into confetti;
//  5. every point of a piece's border that lies on a neighbour's edge is added to that edge, so
//     neighbours share their border points exactly.
// A circle or ellipse that nothing covers and that is not cut stays an exact ellipse.
// Coordinates of the result are picture units: the content's box starts at (0, 0) and its longer
// side is `size` units.
#pragma once

#include <cstdint>
#include <vector>

#include "convert/Geometry.h"
#include "convert/SvgReader.h"

namespace svg2level {

struct PartitionOptions {
    double size = 640;        // longer side of the picture, in picture units
    double minArea = 0.0005;  // smallest piece, as a fraction of the picture's visible area
    double minWidth = 0.75;   // thinnest piece, in picture units
    int targetPieces = 0;     // facet until there are at least this many pieces
    double shade = 0.025;     // largest change of a facet's lightness (0.025: 2.5 % of white)
    int fullShadeUpTo = 16;   // above this many pieces the shade falls with the count squared
    double colourShare = 0;   // aim: at most this share of the pieces in one colour (0: none)
    uint32_t seed = 1;        // facet angles and shades
};

struct Piece {
    Ring outline;  // picture units; empty for ellipses
    Rgb fill;
    bool isEllipse = false;
    Vec2 center, radius;
};

struct PiecedPicture {
    double width = 0, height = 0;  // the content's box, from (0, 0)
    std::vector<Piece> pieces;
};

PiecedPicture BuildPieces(const SvgPicture& picture, const PartitionOptions& options);

// The scale from document units to picture units that gives the content's longer side `size`.
double PictureScale(const SvgPicture& picture, double size);

}  // namespace svg2level
