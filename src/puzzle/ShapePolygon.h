#pragma once
// A filled polygon of a level picture: corners in drawing order, picture units (y down).
#include <glm/vec2.hpp>
#include <vector>

#include "puzzle/ShapeBase.h"

class ShapePolygon : public ShapeBase {
  public:
    ShapePolygon() : ShapeBase(ShapeType::Polygon) {}
    std::vector<glm::vec2> Points;
};
