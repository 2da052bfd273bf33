#pragma once
// Kind of a shape record of a level picture.
enum class ShapeType : int { None = 0, Polygon = 1, Ellipse = 2 };
