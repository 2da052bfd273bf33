#pragma once
// Keyboard and pad focus over what can be pressed in the top-most window only. The scope is the
// stage's top-most child that takes touches and is a window or holds something to press (a
// screen, a dialog over it, the store's purchase dialog, an advert). Its items are the focusable
// nodes (buttons, nodes with click listeners, nodes marked with SetFocusable) that a tap could
// reach: shown, touchable,
// not greyed, on the screen or in a list that scrolls them into view; a focusable node inside
// another counts as part of it.
//
// Tab / Shift+Tab (a pad's right / left shoulder button) walk the items in reading order: rows
// from the top, each from the left, a list's items together in their own order where the list
// stands. The arrow keys and a pad's D-pad go to the nearest item that way; held, Tab and the
// arrows repeat. Enter, Space or a pad's A press the focused item: the press and the release
// reach it and its parents as a tap's would, and the click fires on the release. A window that
// takes the arrow keys for itself (Window::SetTakesArrowKeys) keeps them; Tab and the D-pad still
// move there. A new window's focus starts on the chosen item of its list (a selected button in a
// list: the language in use), else on its first item; each window remembers its focused item, so
// closing a dialog brings the focus back to what opened it.
//
// The ring around the focused item shows once one of these keys is used and hides at the next
// mouse move, touch or wheel turn; a key that comes while it is hidden only shows it again.
//
//   gui::Root::I().focus().focused();   // Root updates and draws it every frame
#include <glm/vec2.hpp>
#include <map>
#include <vector>

#include "gui/Color.h"

namespace gui {

class Node;
class Painter;
class Root;

class Focus {
  public:
    static inline const Color kRingColor{0.16f, 0.42f, 0.86f, 1.0f};
    static inline const Color kHaloColor{1.0f, 1.0f, 1.0f, 0.95f};

    // The window (or stage child) that keys and pads act on now; null when none.
    static Node* Scope(const Root& root);
    // The items of a scope in Tab order.
    static std::vector<Node*> Items(Node* scope);

    // Reads this frame's keys, pad buttons and pointer (Root's update does it).
    void Update(Root& root);
    // Draws the ring while it shows; `scale` is the stage's pixels per design unit.
    void Draw(Painter& painter, float scale) const;

    Node* focused() const { return _focused; }
    bool ringShown() const { return _ring && _focused && _reachable; }
    // Steps through the scope's items (Tab: +1, Shift+Tab: -1), wrapping at the ends.
    void Step(Root& root, int step);
    // Moves to the nearest item in a direction (x right, y down); stays when there is none.
    void Move(Root& root, glm::vec2 direction);
    // Focuses `node` (an item of the current scope) and scrolls it into view.
    void Set(Node* node);

    // A node that goes away leaves the focus.
    void Forget(Node* node);
    void Reset();

  private:
    void Follow(Root& root);
    void ReadKeys(Root& root);
    void Press(Root& root);
    void Release(Root& root, bool click);

    Node* _scope = nullptr;
    Node* _focused = nullptr;
    bool _reachable = false;  // the focused node is an item of the scope now
    bool _ring = false;
    bool _pressing = false;
    int _pressKey = 0;                   // the key (or -1 - pad button) whose release clicks
    std::map<Node*, Node*> _remembered;  // scope -> its focused item
};

}  // namespace gui
