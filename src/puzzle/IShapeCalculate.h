#pragma once
// Area of a drawn piece, in picture units squared.
class IShapeCalculate {
  public:
    virtual ~IShapeCalculate() = default;
    virtual double calArea() const = 0;
};
