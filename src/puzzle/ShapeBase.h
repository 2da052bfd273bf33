#pragma once
// A shape record read from a level picture: its kind and fill colour. The puzzle owns the
// records of the level being played until its next reset.
#include "gui/Color.h"
#include "puzzle/ShapeType.h"

class ShapeBase {
  public:
    virtual ~ShapeBase() = default;
    ShapeType Type = ShapeType::None;
    gui::Color Fill;

  protected:
    explicit ShapeBase(ShapeType type) : Type(type) {}
};
