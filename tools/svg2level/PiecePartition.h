// Turns a layered SVG picture into level pieces that do not overlap. The puzzle draws its pieces
// in depth order, not in file order, so a shape drawn over another would show up behind it on the
// finished picture; the pieces are therefore what is visible of each colour, cut apart where the
// format needs it:
//  1. the shapes are drawn, back to front, into a label grid (fill rules honoured);
//  2. touching areas of one colour become one region; specks below the minimum area join the
//     neighbour they share most border with;
//  3. a region that surrounds another (a hole) is cut through the hole, since a piece is one
//     outline without holes;
//  4. facets: while there are fewer pieces than asked for, the largest region is split by a
//     line near its centre across its longest extent (the most compact of a few slightly turned
//     cuts), and the parts get a slight shade variation, like low-poly art;
//  5. the regions are traced and simplified with shared borders (BoundaryTracer).
// A circle or ellipse that stays whole and unsplit is kept as an exact ellipse.
#pragma once

#include <cstdint>
#include <vector>

#include "Geometry.h"
#include "SvgReader.h"

namespace svg2level {

struct PartitionOptions {
    double pixelsPerUnit = 16;  // grid resolution, pixels per document unit
    double minArea = 0.0005;    // smallest region, as a fraction of the picture area
    int targetPieces = 0;       // facet until there are at least this many pieces
    double shade = 0.05;        // largest relative brightness change of a facet
    double tolerance = 0.75;    // outline simplification, in pixels
    uint32_t seed = 1;          // facet angles and shades
};

struct Piece {
    Ring outline;  // document units; empty for ellipses
    Rgb fill;
    bool isEllipse = false;
    Vec2 center, radius;
};

std::vector<Piece> BuildPieces(const SvgPicture& picture, const PartitionOptions& options);

}  // namespace svg2level
