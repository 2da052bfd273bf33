/*
 * Turns one finger's movement between frames into camera steps. A drag starts at Began, is
 * measured from the last recorded position and ends with the touch.
 */
#include "app/scene/GameTouchCtrl.h"

#include "engine/Input.h"
#include "gui/Root.h"

namespace {

constexpr float kUnitsPerSceneUnit = 100;

}  // namespace

void GameTouchCtrl::SetTouchAble(bool able) {
    _touchAble = able;
    if (!able)
        _dragging = false;
}

void GameTouchCtrl::Reset() {
    _dragging = false;
    _lastMoveDistance = 0;
}

void GameTouchCtrl::Update(const Mover& move) {
    // A second finger ends the drag too; it resumes only after a new Began, so the view does not
    // jump from an old position.
    if (!_touchAble || engine::Input::touchCount() != 1) {
        _dragging = false;
        return;
    }
    const engine::Touch& touch = engine::Input::GetTouch(0);
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            _dragging = true;
            _lastPos = touch.position;
            break;
        case engine::TouchPhase::Moved: {
            if (!_dragging)
                break;
            // Screen pixels (y up) to scene units; the view follows the finger.
            const glm::vec2 step =
                (touch.position - _lastPos) / (gui::Root::I().scaleX() * kUnitsPerSceneUnit);
            _lastPos = touch.position;
            // The camera moves against the finger. With scaleX 1.44, a drag 144 pixels right is a
            // step of 1 and moves the camera by -1 in x.
            if (move)
                move(glm::vec3(-step.x, -step.y, 0));
            break;
        }
        case engine::TouchPhase::Ended:
        case engine::TouchPhase::Canceled:
            _dragging = false;
            break;
        case engine::TouchPhase::Stationary:
            break;
    }
}
