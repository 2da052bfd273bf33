#pragma once
// An ellipse piece: positioned at its centre, drawn filling its box of 2 x radius.
#include <glm/vec2.hpp>

#include "puzzle/CompShape.h"

class GameEllipse : public CompShape {
  public:
    void SetData(glm::vec2 center, glm::vec2 radius, const gui::Color& fillColor);
    ShapeType shapeType() const override { return ShapeType::Ellipse; }
    void SetShape(const ShapeBase& shape, std::vector<int> mesh) override;
    // radius.x * radius.y * pi.
    double calArea() const override;
    Box DrawnBox() const override;

    glm::vec2 radius() const { return _radius; }

  private:
    glm::vec2 _radius{0, 0};
};
