/*
 * Turns ellipse data into a drawn piece: SetShape unpacks the shape for SetData, which sets the
 * size and the radius that DrawnBox and calArea read later.
 */
#include "puzzle/GameEllipse.h"

#include <cmath>
#include <glm/trigonometric.hpp>
#include <numbers>

#include "puzzle/ShapeEllipse.h"

void GameEllipse::SetData(glm::vec2 center, glm::vec2 radius, const gui::Color& fillColor) {
    CompShape::SetData(fillColor);
    SetPosition(center.x, center.y, 0);
    SetSize(2 * radius.x, 2 * radius.y);
    _radius = radius;
    DrawEllipse(0, {}, fillColor);
}

void GameEllipse::SetShape(const ShapeBase& shape, std::vector<int>) {
    const auto& e = static_cast<const ShapeEllipse&>(shape);  // the pools match kinds
    SetData(e.Center, e.Radius, e.Fill);
}

CompShape::Box GameEllipse::DrawnBox() const {
    const glm::vec2 c = LocalTransform().Apply(size() * 0.5f);
    const float a = glm::radians(rotation());
    const float cs = std::cos(a), sn = std::sin(a);
    // A turned ellipse reaches hypot(rx cos a, ry sin a) sideways: radius (30, 10) at 90 degrees
    // gives half extents (10, 30).
    const glm::vec2 half(std::hypot(_radius.x * cs, _radius.y * sn),
                         std::hypot(_radius.x * sn, _radius.y * cs));
    return {c - half, c + half};
}

double GameEllipse::calArea() const {
    return static_cast<double>(_radius.x) * _radius.y * std::numbers::pi;
}
