// Turns SVG path data ("d") into closed polygon rings: lines as they are, quadratic and cubic
// Béziers and elliptical arcs flattened so that no point of the curve lies farther than the
// tolerance from the polygon. Every subpath becomes one ring (a fill closes open subpaths);
// rings of fewer than three points are dropped. The transform is applied to the result and the
// tolerance holds after it. Malformed data throws SvgError.
#pragma once

#include <string>
#include <vector>

#include "convert/Geometry.h"

namespace svg2level {

std::vector<Ring> FlattenPath(const std::string& d, const Affine& transform, double tolerance);

// A full ellipse as a polygon within the tolerance (after the transform).
Ring FlattenEllipse(Vec2 center, Vec2 radius, const Affine& transform, double tolerance);

}  // namespace svg2level
