#pragma once
// Draws a posed skeleton with the toolkit's painter: every slot in draw order shows its current
// attachment (ellipse, ring, polygon or image) tinted by the slot's and the attachment's colour.
// `toScreen` maps skeleton space (y up) to window pixels; flip y in it to draw into the UI.
#include "gui/Affine.h"
#include "gui/Painter.h"
#include "gui/skeletal/Skeleton.h"

namespace gui {

class SkeletonRenderer {
  public:
    static void Draw(Painter& painter, const Skeleton& skeleton, const Affine& toScreen,
                     float alpha, bool grayed);
};

}  // namespace gui
