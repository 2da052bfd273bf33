#pragma once
// The keyboard and a pad's left stick as a finger on the game screen. Held arrow keys (or W A S
// D) give the drag steps of a finger moving that way, steadily while held and faster the longer
// they are held, so a short press turns the set a little and a long one far; the stick moves the
// finger as fast as it is pushed. Letting go ends the drag with a finger that stopped before it
// lifted: the set stops at once instead of coasting on.
//
//   if (auto step = _keyDrag.Next(dt)) puzzle->SetRotationByTouch(step->delta, step->isEnd);
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

class KeyDrag {
  public:
    // Finger speeds in pixels per second (750 pixels turn the set by UnitAngle).
    static constexpr float kKeySpeedStart = 240;
    static constexpr float kKeySpeedFull = 900;
    static constexpr float kKeyRampSeconds = 1.0f;
    static constexpr float kStickSpeed = 900;

    struct Step {
        glm::vec3 delta;  // screen pixels, y up
        bool isEnd;       // the drag's last step
    };

    // This frame's step, from the keys held and the stick; none while nothing moves.
    std::optional<Step> Next(float dt);
    bool dragging() const { return _dragging; }
    void Reset();

  private:
    static glm::vec2 KeyDirection();

    bool _dragging = false;
    float _heldSeconds = 0;
    glm::vec2 _lastDirection{1, 0};
};
