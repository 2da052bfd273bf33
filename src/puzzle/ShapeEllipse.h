#pragma once
// A filled ellipse of a level picture: centre and horizontal / vertical radius, picture units.
#include <glm/vec2.hpp>

#include "puzzle/ShapeBase.h"

class ShapeEllipse : public ShapeBase {
  public:
    ShapeEllipse() : ShapeBase(ShapeType::Ellipse) {}
    glm::vec2 Center{0, 0};
    glm::vec2 Radius{0, 0};
};
