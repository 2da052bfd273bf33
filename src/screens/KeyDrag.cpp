/*
 * Turns held keys or a pad's stick into per-frame drag steps, with keys taking precedence over the
 * stick. The first still frame after movement yields one closing step; later still frames yield
 * nothing.
 */
#include "screens/KeyDrag.h"

#include <SDL.h>

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/Input.h"

glm::vec2 KeyDrag::KeyDirection() {
    auto held = [](int a, int b) {
        return engine::Input::keyHeld(a) || engine::Input::keyHeld(b) ? 1.0f : 0.0f;
    };
    // Opposite keys cancel: left and right together give 0, the same as neither held.
    return {held(SDLK_RIGHT, SDLK_d) - held(SDLK_LEFT, SDLK_a),
            held(SDLK_UP, SDLK_w) - held(SDLK_DOWN, SDLK_s)};
}

std::optional<KeyDrag::Step> KeyDrag::Next(float dt) {
    const glm::vec2 keys = KeyDirection();
    const glm::vec2 stick = engine::Input::padStick();
    glm::vec2 move{0, 0};
    if (keys != glm::vec2(0, 0)) {
        // The ramp uses the time held before this frame: 0.5 s gives 240 + 660 * 0.5 = 570 pixels
        // per second.
        const float ramp = std::min(_heldSeconds / kKeyRampSeconds, 1.0f);
        const float speed = kKeySpeedStart + (kKeySpeedFull - kKeySpeedStart) * ramp;
        move = glm::normalize(keys) * speed * dt;
        _heldSeconds += dt;
    } else if (stick != glm::vec2(0, 0)) {
        move = stick * kStickSpeed * dt;
        _heldSeconds = 0;
    } else {
        _heldSeconds = 0;
        if (!_dragging)
            return std::nullopt;
        // A one-pixel last step: a finger that stood still before it lifted (no coasting).
        _dragging = false;
        return Step{{_lastDirection.x, _lastDirection.y, 0}, true};
    }
    _dragging = true;
    // With a zero dt there is no length to normalize, so the previous direction stays.
    if (glm::length(move) > 0)
        _lastDirection = glm::normalize(move);
    return Step{{move.x, move.y, 0}, false};
}

void KeyDrag::Reset() {
    _dragging = false;
    _heldSeconds = 0;
    _lastDirection = {1, 0};
}
