#pragma once
// A polygon piece: positioned at the centre of its points' bounding box, drawn through its
// corners relative to the box's top-left corner.
#include <glm/vec2.hpp>
#include <vector>

#include "puzzle/CompShape.h"

class GamePolygon : public CompShape {
  public:
    // `mesh`: the outline's triangles when they were made ahead (empty: made on first draw).
    void SetData(const std::vector<glm::vec2>& points, const gui::Color& fillColor,
                 std::vector<int> mesh = {});
    ShapeType shapeType() const override { return ShapeType::Polygon; }
    void SetShape(const ShapeBase& shape, std::vector<int> mesh) override;
    // Shoelace area over pointsIn, summed in single precision.
    double calArea() const override;
    Box DrawnBox() const override;

    std::vector<glm::vec2> pointsIn;
};
