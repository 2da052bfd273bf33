// Writes level picture files: a JSON object with "Name", "Rect" (x, y, width, height) and
// "Shapes", each shape {"Type": "Polygon", "Fill": "#rrggbb", "Points": [{"x", "y"}, …]} or
// {"Type": "Ellipse", "Fill", "cx", "cy", "rx", "ry"}. Coordinates are picture units with y
// downward, the content's box from (0, 0) to the pieced picture's size. One shape per line keeps
// the generated files readable in a diff.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "convert/PiecePartition.h"

namespace svg2level {

nlohmann::ordered_json LevelJson(const std::string& name, const PiecedPicture& picture);

// The text of a level file (or of any JSON object whose arrays hold one record per line).
std::string FormatLevel(const nlohmann::ordered_json& level);

// An SVG drawing of a level file's shapes, to look at a level without the game. With outlines
// each piece's border is drawn in white, so the cut into pieces shows.
std::string PreviewSvg(const nlohmann::json& level, bool outlines);

// An SVG drawing of the level as the player first meets it: the pieces pushed apart in depth on
// spheres around the centre and the set turned away at random (the same kind of scatter and
// start view as the game's), each piece drawn flat at the projection of its centre, in depth
// order. For judging whether a picture still reads as a cloud of pieces.
std::string ScatterPreviewSvg(const nlohmann::json& level, unsigned seed);

}  // namespace svg2level
