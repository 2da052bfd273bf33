/*
 * Turns touches, held keys and the stick into rotation steps for the puzzle. Each frame the
 * touches are read first and update _touchDown, which then decides whether the key drag may act.
 * Both sources end in SetRotationByTouch, whose flag marks the last step of a drag, and both end
 * the swipe guide once they move.
 */
#include "screens/GameDrag.h"

#include "engine/Input.h"
#include "gui/Focus.h"
#include "gui/Root.h"
#include "puzzle/CompPictureShape.h"
#include "screens/GameSwipeGuide.h"
#include "ui/UIWindowBase.h"

void GameDrag::Update(float dt) {
    HandleTouch();
    HandleKeyDrag(dt);
}

void GameDrag::HandleKeyDrag(float dt) {
    // Keys and the stick act on the top-most window only, and never against a finger.
    if (_touchDown || gui::Focus::Scope(gui::Root::I()) != &_screen) {
        _keyDrag.Reset();
        return;
    }
    const auto step = _keyDrag.Next(dt);
    if (!step)
        return;
    _guide.End();
    _puzzle->SetRotationByTouch(step->delta, step->isEnd);
}

void GameDrag::HandleTouch() {
    if (engine::Input::touchCount() != 1)
        return;
    const engine::Touch& touch = engine::Input::GetTouch(0);
    switch (touch.phase) {
        case engine::TouchPhase::Began:
            OnTouchBegin(touch.position);
            break;
        case engine::TouchPhase::Moved:
            OnTouchMove(touch.position);
            break;
        case engine::TouchPhase::Ended:
            OnTouchEnd(touch.position);
            break;
        case engine::TouchPhase::Stationary:
        case engine::TouchPhase::Canceled:
            break;
    }
}

void GameDrag::OnTouchBegin(glm::vec2 pos) {
    _touchDown = true;
    _touchPrevPos = _touchBeginPos = pos;
    if (_puzzle)
        _puzzle->OnTouchForShiny(pos);
}

void GameDrag::OnTouchMove(glm::vec2 pos) {
    const glm::vec2 delta = pos - _touchPrevPos;
    // Each step is measured from the previous one, not from the touch's start: x at 100, 104 and
    // 110 gives deltas of 4 and 6.
    _touchPrevPos = pos;
    // A move of zero length leaves the guide running, yet still reaches the puzzle as a step.
    if (delta != glm::vec2(0, 0))
        _guide.End();
    if (_puzzle)
        _puzzle->SetRotationByTouch({delta.x, delta.y, 0}, false);
}

void GameDrag::OnTouchEnd(glm::vec2 pos) {
    // The lift carries whatever movement came after the last move, so the closing step can still
    // turn the set.
    const glm::vec2 delta = pos - _touchPrevPos;
    _touchDown = false;
    if (_puzzle)
        _puzzle->SetRotationByTouch({delta.x, delta.y, 0}, true);
}
