// Traces the outline of every region of a label grid along pixel edges and simplifies it so that
// neighbouring regions keep exactly the same shared border: each outline is cut at the corners
// where three or more labels meet, and each such border piece is simplified the same way from
// both sides (Douglas–Peucker with fixed ends, run in one canonical direction). The pieces of the
// picture therefore meet without gaps or overlaps. Regions are expected hole-free; of a region
// with holes only the outer outline is traced.
#pragma once

#include <vector>

#include "Geometry.h"
#include "LabelGrid.h"

namespace svg2level {

// outlines[r] is region r's polygon in pixel-corner coordinates (empty when it collapsed below
// three corners). tolerance is in pixels.
std::vector<Ring> TraceRegions(const LabelGrid& grid, int regionCount, double tolerance);

}  // namespace svg2level
