// Makes neighbouring pieces share their border points exactly: a point of one outline that lies
// on an edge of another (within one integer step) is added to that edge, so two pieces that
// touch along a stretch run through the same points there and no T-junction is left.
#pragma once

#include <vector>

#include <polyclipping/clipper.hpp>

namespace svg2level {

// Empty outlines (ellipse pieces) are left alone.
void ShareBorderPoints(std::vector<ClipperLib::Path>& outlines);

}  // namespace svg2level
