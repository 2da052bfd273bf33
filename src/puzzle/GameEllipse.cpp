#include "puzzle/GameEllipse.h"

#include <numbers>

void GameEllipse::SetData(glm::vec2 center, glm::vec2 radius, const gui::Color& fillColor) {
    CompShape::SetData(fillColor);
    SetPosition(center.x, center.y, 0);
    SetSize(2 * radius.x, 2 * radius.y);
    _radius = radius;
    DrawEllipse(0, {}, fillColor);
}

double GameEllipse::calArea() const {
    return static_cast<double>(_radius.x) * _radius.y * std::numbers::pi;
}
