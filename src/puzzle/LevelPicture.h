#pragma once
// Reader of level picture files. A level picture is a JSON object:
//   {"Name": "...", "Rect": {"x":..,"y":..,"width":..,"height":..},
//    "Shapes": [{"Type": "Polygon", "Fill": "#rrggbb", "Points": [{"x":..,"y":..}, ...]},
//               {"Type": "Ellipse", "Fill": "#rrggbb", "cx":.., "cy":.., "rx":.., "ry":..}]}
// Numbers are JSON numbers or strings holding one. Shapes of another "Type" are skipped. The
// bounding box starts at (width, height)-(0, 0) from "Rect" and widens over every shape, so it
// never ends above the file's size nor below 0.
//
// Read() never throws: a file that is not such an object (no "Rect" or "Shapes", "Points" not
// an array, a number that is not a finite decimal, a bad "Fill", a negative radius, no drawable
// shape, a picture of no extent) gives a result with `error` set and no shapes. So does a
// picture beyond the limits below, which keep its meshes cheap to build and its numbers well
// inside int range.
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/Color.h"
#include "gui/VectorPicture.h"
#include "puzzle/ShapeBase.h"

struct LevelPictureData {
    std::string name;
    float rectX = 0, rectY = 0, rectWidth = 0, rectHeight = 0;  // "Rect" as read
    float minX = 0, minY = 0, maxX = 0, maxY = 0;               // bounding box of the shapes
    std::vector<std::unique_ptr<ShapeBase>> shapes;             // back to front
    std::string error;                                          // empty when the file is good
    bool ok() const { return error.empty(); }
};

class LevelPicture {
  public:
    static constexpr size_t MaxShapes = 16384;
    static constexpr size_t MaxShapePoints = 2048;   // corners of one polygon
    static constexpr size_t MaxPoints = 32768;       // corners of all polygons together
    static constexpr float MaxCoordinate = 1e6f;     // bound on |every number| of a shape
    static constexpr size_t MaxTextBytes = 4 << 20;  // refused before parsing

    // The resource name of a level's picture: "data/p/12" for "data/p/12", "/p/12" and "p/12".
    static std::string ResourceName(const std::string& address);
    // Characters 2-3, 4-5 and 6-7 as hex red, green, blue (other characters count 0), alpha 1.
    // Nothing when the text is shorter than seven characters.
    static std::optional<gui::Color> ParseFill(const std::string& text);
    // A decimal number from text ("12", "-3.5e2"); nothing unless all of it is a finite number.
    static std::optional<float> ParseNumber(const std::string& text);

    // Reads picture text; every fill is grey (0.5, 0.5, 0.5, 1) when `isGray`.
    static LevelPictureData Read(const std::string& text, bool isGray);
    // Loads the resource named by `address` and reads it; a missing or empty resource is an error.
    static LevelPictureData Load(const std::string& address, bool isGray);

    // The picture as a vector drawing (thumbnails), from a level address; nothing when it
    // cannot be read.
    static std::optional<gui::VectorPicture> ToVectorPicture(const LevelPictureData& data);
};
