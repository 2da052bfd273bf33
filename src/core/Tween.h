#pragma once
// Tweens of our own: a float or a two-component value moved from `from` to `to` over a duration
// with an easing curve (ease-out quad unless set). Each step hands the eased value to the
// setter; the last step hands exactly `to`, and then OnComplete runs. Creating a tween hands
// `from` to the setter at once. Tweens that complete in the same step complete in the order
// they were created; a tween created during a step starts moving in the next one.
//
//   int id = Tween::Float(0, 1, 0.3f, [node](float a) { node->SetAlpha(a); })
//                .OnComplete([] { ... })
//                .id();
//   Tween::Kill(id);   // stops it where it is; OnComplete does not run
//
// Driven by the engine: every tween made while the engine is initialised (re)installs the one
// Update hook that steps all tweens by the frame's delta time, so an engine that was shut down
// and started again still drives them. An exception from a setter or callback is logged there
// and ends that tween. Tests may call Step(dt) directly.
#include <functional>
#include <glm/vec2.hpp>

#include "gui/Ease.h"

namespace QCore {

class Tween {
  public:
    // A tween being set up; its setters return the handle for chaining.
    class Handle {
      public:
        Handle& OnComplete(std::function<void()> callback);
        Handle& SetEase(gui::Ease ease);
        int id() const { return _id; }

      private:
        friend class Tween;
        explicit Handle(int id) : _id(id) {}
        int _id;
    };

    static Handle Float(float from, float to, float duration, std::function<void(float)> setter);
    static Handle Vec2(glm::vec2 from, glm::vec2 to, float duration,
                       std::function<void(glm::vec2)> setter);

    // Stops the tween (unknown or finished ids are ignored); its OnComplete does not run.
    static void Kill(int id);
    static void KillAll();
    static bool IsActive(int id);
    static int ActiveCount();

    // Advances every tween by `dt` seconds. Rethrows what a setter or callback throws (that
    // tween is ended); the other tweens of the step are advanced in the next step.
    static void Step(float dt);
    // Puts the engine Update hook that calls Step in place, replacing the one added before.
    static void Install();

  private:
    // `apply(progress, done)`: eased progress, and whether this is the last step.
    static Handle Add(float duration, std::function<void(float, bool)> apply);
};

}  // namespace QCore
