// Builds the game's level pictures and level table from an icon-set file and a level plan.
//
// The icon set is a JSON file of the iconify form: {"width", "height", "icons": {name: {"body",
// "width"?, "height"?}}}. The plan is {"firstId", "size", "tabs": [{"theme", "levels": [{"icon",
// "type", "quantity", "pieces"}]}]}; ids are given in plan order from firstId, tab numbers from 1.
// For each level the batch writes <out>/level/<id>.json and a TableLevel record whose Address is
// "/level/<id>" (so the picture and its thumbnail share one name), then <out>/TableLevel.json.
// Every icon is converted before anything is written; any refusal fails the whole batch with the
// list of problems, so the shipped files are never half updated.
#pragma once

#include <string>
#include <vector>

#include "convert/SvgReader.h"

namespace svg2level {

struct BatchLevel {
    int id = 0;
    std::string icon;
    int pieces = 0;  // pieces in the written picture
    int target = 0;  // pieces asked for by the plan
};

struct BatchResult {
    std::vector<BatchLevel> levels;
    std::vector<std::string> problems;  // empty when the files were written
};

BatchResult RunBatch(const std::string& iconSetPath, const std::string& planPath,
                     const std::string& outDir);

// Reads an SVG document with its curves flattened within a quarter of a picture unit at the size
// the game shows it: the content's longer side `size` units. `leftOut` as for ReadSvg.
SvgPicture ReadAtSize(const std::string& svg, double size,
                      std::vector<std::string>* leftOut = nullptr);

// "red-apple" -> "Red apple".
std::string DisplayName(const std::string& icon);

}  // namespace svg2level
