#pragma once
// A picture made of filled polygons and ellipses (the level pictures): shapes in the picture's
// own units (y down) inside the bounding box `bounds`. Loaders draw it fitted into their box.
#include <glm/vec2.hpp>
#include <vector>

#include "gui/Color.h"

namespace gui {

struct VectorShape {
    enum class Kind : int { Polygon, Ellipse };
    Kind kind = Kind::Polygon;
    std::vector<glm::vec2> points;  // polygon outline
    glm::vec2 center{0, 0};         // ellipse
    glm::vec2 radius{0, 0};
    Color color;
};

struct VectorPicture {
    glm::vec2 origin{0, 0};  // top-left of the bounding box
    glm::vec2 size{0, 0};
    std::vector<VectorShape> shapes;  // drawn in order
};

}  // namespace gui
