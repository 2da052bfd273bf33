#pragma once
// Pop-up animations on UI nodes, on our tweens with their default easing (ease-out quad).
//   ActUtil::ScaleTo(node, 0.8f, 1.0f, 0.2f, [] { ... });   // scale (from, from) -> (to, to)
//   ActUtil::FadeTo(node, 0.0f, 1.0f, 0.2f);                // alpha from -> to
// The callback runs when the tween completes. Both do nothing (and return 0) for a null node;
// otherwise they return the tween's id: kill it before destroying a node that is still moving.
#include <functional>

namespace gui {
class Node;
}

namespace QCore {

class ActUtil {
  public:
    static int ScaleTo(gui::Node* target, float from, float to, float duration,
                       std::function<void()> callback = {});
    static int FadeTo(gui::Node* target, float from, float to, float duration,
                      std::function<void()> callback = {});
};

}  // namespace QCore
