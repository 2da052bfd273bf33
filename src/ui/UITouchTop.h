#pragma once
// The click layer: a touch-through layer high on the UI root (sorting order 500) that plays a
// click effect under every touch that begins. Effect nodes are pooled: a node is made only when
// none is free and is never destroyed. The window manager creates the layer once and calls
// Update first in its per-frame loop.
#include <memory>
#include <vector>

#include "fx/ClickSkeletalNode.h"
#include "gui/Component.h"

class UITouchTop : public gui::Component {
  public:
    static constexpr int SORTING_ORDER = 500;

    // The layer "TouchLayer" at (0, 0, 0), shown on the toolkit's root, which owns it.
    static UITouchTop* Create();
    UITouchTop();

    // Frees the nodes whose animation has ended, then starts one effect per touch that began in
    // this frame, in the engine's touch order.
    void Update();
    // Plays an effect at a screen position (pixels, y up).
    void ShowClickAnimation(float x, float y);

    std::vector<ClickSkeletalNode*> _freeNodes;
    std::vector<ClickSkeletalNode*> _usingNodes;

  private:
    // Draws the node on the topmost enabled layer, so effects show over pop-ups too.
    void RefreshUILayer(gui::Node* node);
};
