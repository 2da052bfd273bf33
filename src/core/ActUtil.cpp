/*
 * Starts tweens that write a node's scale or alpha through its setters and returns their ids. The
 * lambdas capture the raw node pointer and do not own the node.
 */
#include "core/ActUtil.h"

#include "core/Tween.h"
#include "gui/Node.h"

namespace QCore {

int ActUtil::ScaleTo(gui::Node* target, float from, float to, float duration,
                     std::function<void()> callback) {
    // Returns before a tween is created, so the callback is not run either.
    if (!target)
        return 0;
    return Tween::Vec2({from, from}, {to, to}, duration,
                       [target](glm::vec2 s) { target->SetScale(s.x, s.y); })
        .OnComplete(std::move(callback))
        .id();
}

int ActUtil::FadeTo(gui::Node* target, float from, float to, float duration,
                    std::function<void()> callback) {
    if (!target)
        return 0;
    return Tween::Float(from, to, duration, [target](float a) { target->SetAlpha(a); })
        .OnComplete(std::move(callback))
        .id();
}

}  // namespace QCore
