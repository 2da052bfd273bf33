#pragma once
// Small building blocks of the simulators' screens (the advert and the purchase dialog), made in
// code with the UI toolkit, and the layer rule they share: drawn on "UIPop" while that layer is
// on (above the blur), else on "UI".
#include <memory>
#include <string>

#include "gui/Button.h"
#include "gui/Shape.h"
#include "gui/Text.h"

namespace services::simui {

std::unique_ptr<gui::Text> MakeText(const std::string& name, const std::string& text, float w,
                                    float h, float size, gui::Color color);
std::unique_ptr<gui::Shape> MakeRect(float x, float y, float w, float h, gui::Color fill,
                                     float radius);
std::unique_ptr<gui::Shape> MakeEllipse(float x, float y, float w, float h, gui::Color fill);
// A pill-shaped button with a centred white title (no click sound).
std::unique_ptr<gui::Button> MakeButton(const std::string& name, const std::string& title, float w,
                                        float h, gui::Color color);
// Puts `node` and everything under it on the top layer that is drawn now.
void FollowTopLayer(gui::Node* node);

}  // namespace services::simui
