#pragma once
// The first-visit guide's shade: one dark layer over its whole box with a hole in the rounded
// shape of the card it points at. Drawn as one region, so no seams run across the screen where
// pieces of a shade would meet; the hole's edge lies under the guide's ring. A hole that is not
// inside the box is not cut.
//
//   auto spot = std::make_unique<GuideSpotlight>();
//   spot->SetSize(750, 1334);
//   spot->SetHole({28, 340, 230, 256}, 38);
//   spot->SetColor(shade);
#include <glm/vec4.hpp>

#include "gui/Color.h"
#include "gui/Node.h"

class GuideSpotlight : public gui::Node {
  public:
    // The hole: x, y, width, height in local units, and its corner radius.
    void SetHole(glm::vec4 rect, float radius);
    glm::vec4 hole() const { return _hole; }
    float holeRadius() const { return _radius; }
    gui::Color color() const override { return _color; }
    void SetColor(const gui::Color& color) override {
        _color = color;
        MarkDirty();
    }

    void Draw(gui::Painter& painter, const gui::Affine& toScreen, float alpha,
              bool grayed) override;

  private:
    glm::vec4 _hole{0, 0, 0, 0};
    float _radius = 0;
    gui::Color _color;
};
