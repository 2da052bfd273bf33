#pragma once
// What a controller page sets on one child: each property is optional; a page that does not
// name a property leaves the child's built value (the "default" of the gear).
#include <glm/vec2.hpp>
#include <map>
#include <optional>
#include <string>

#include "gui/Color.h"

namespace gui {

struct GearState {
    std::optional<bool> visible;
    std::optional<bool> display;  // shown on this page, whatever the child's visible flag
    std::optional<std::string> text;
    std::optional<Color> color;
    std::optional<glm::vec2> xy;
    std::optional<float> alpha;
    std::optional<bool> grayed;
};

struct GearDef {
    std::string controller;
    std::map<std::string, GearState> pages;  // page name -> state
};

}  // namespace gui
