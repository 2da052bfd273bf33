#pragma once
// Soft shapes' sprites, shared. A soft sprite is a pure function of its outline on screen, colour
// and fringe, so shapes asking for the same three (the like shadows of a list's like cards) draw
// from one raster instead of rasterising one each. A sprite lives while a shape holds it; the
// table forgets it then, and is emptied with the run.
//
//   std::shared_ptr<const Sprite> s = SoftSprites::Get(outline, color, 12);
//   painter.DrawSprite(*s, {x, y}, alpha);
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "gui/Color.h"
#include "gui/Sprite.h"

namespace gui {

class SoftSprites {
  public:
    // Sprite::SoftShape(outline, color, fringe): the one a shape holds for the same inputs (bit
    // for bit), else a new raster.
    static std::shared_ptr<const Sprite> Get(const std::vector<glm::vec2>& outline, Color color,
                                             float fringe);
};

}  // namespace gui
