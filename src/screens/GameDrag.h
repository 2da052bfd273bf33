#pragma once
// The game screen's drag: a single finger's drag steps, anywhere on the screen (buttons
// included), turn the set of pieces; two fingers turn nothing. Held arrow keys, W A S D or a
// pad's left stick drag steadily while the screen is the top-most window and no finger is down.
// Touch positions are screen pixels, origin bottom left. A touch's start may replay the shine
// from there; the first drag step ends the swipe guide (a tap leaves it running).
//
//   drag.SetPuzzle(puzzle);
//   drag.Update(dt);   // every frame, after the puzzle's step
#include <glm/vec2.hpp>

#include "screens/KeyDrag.h"

class CompPictureShape;
class GameSwipeGuide;
class UIWindowBase;

class GameDrag {
  public:
    GameDrag(UIWindowBase& screen, GameSwipeGuide& guide) : _screen(screen), _guide(guide) {}

    void SetPuzzle(CompPictureShape* puzzle) { _puzzle = puzzle; }
    // Reads this frame's touches, then the keys and the stick.
    void Update(float dt);
    // No finger, key or stick is turning the set.
    bool atRest() const { return !_touchDown && !_keyDrag.dragging(); }
    void OnTouchBegin(glm::vec2 pos);
    void OnTouchMove(glm::vec2 pos);
    void OnTouchEnd(glm::vec2 pos);
    bool touchDown() const { return _touchDown; }

  private:
    void HandleTouch();
    void HandleKeyDrag(float dt);

    UIWindowBase& _screen;
    GameSwipeGuide& _guide;
    CompPictureShape* _puzzle = nullptr;
    bool _touchDown = false;
    glm::vec2 _touchPrevPos{0, 0};
    glm::vec2 _touchBeginPos{0, 0};
    KeyDrag _keyDrag;
};
