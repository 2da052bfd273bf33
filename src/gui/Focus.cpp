/*
 * Lets keys and a gamepad choose and press items in the frontmost part of the interface, and draws
 * a ring around the chosen one. Each Update first drops the ring if the pointer was used, then
 * Follow brings scope and focus in line with the tree, and only then does ReadKeys act on them.
 * The items are gathered afresh from the tree whenever they are needed, but scope, focus and the
 * focus remembered for each scope are kept as node pointers, so a node has to go through Forget
 * before it is destroyed.
 */
#include "gui/Focus.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/Input.h"
#include "gui/Button.h"
#include "gui/List.h"
#include "gui/Painter.h"
#include "gui/Root.h"
#include "gui/Window.h"

namespace gui {
namespace {

using engine::Input;
using engine::KeyModNone;
using engine::KeyModShift;
using engine::PadButton;

constexpr float kRingGap = 6;       // design units between the item and the ring
constexpr float kRingWidth = 4;     // the ring's blue
constexpr float kHaloWidth = 8;     // the white under it, for dark and blue buttons alike
constexpr float kRingRadius = 36;   // at most; round buttons get a round ring
constexpr int kPadKeyBase = -1000;  // _pressKey of a pad button: kPadKeyBase - button

struct Box {
    glm::vec2 min, max;
    glm::vec2 centre() const { return (min + max) * 0.5f; }
    glm::vec2 size() const { return max - min; }
};

// The node's box on the screen, in window pixels.
Box ScreenBox(const Node* node) {
    // All four corners are needed: under a rotation or a mirroring any of them can be the
    // outermost.
    const glm::vec2 corners[4] = {node->LocalToGlobal({0, 0}),
                                  node->LocalToGlobal({node->width(), 0}),
                                  node->LocalToGlobal({node->width(), node->height()}),
                                  node->LocalToGlobal({0, node->height()})};
    Box b{corners[0], corners[0]};
    for (const glm::vec2& c : corners) {
        b.min = glm::min(b.min, c);
        b.max = glm::max(b.max, c);
    }
    return b;
}

// The nearest list strictly between the item and the scope. A scope that is itself a list does not
// count, and the answer is then null.
List* ListAbove(const Node* item, const Node* scope) {
    for (Node* n = item->parent(); n && n != scope; n = n->parent())
        if (auto* list = dynamic_cast<List*>(n))
            return list;
    return nullptr;
}

bool OnScreen(const Node* node) {
    const Box stage = ScreenBox(&Root::I());
    const Box b = ScreenBox(node);
    // Strict comparisons: a box that only touches the stage's edge is off the screen.
    return b.max.x > stage.min.x && b.max.y > stage.min.y && b.min.x < stage.max.x &&
           b.min.y < stage.max.y;
}

void Collect(Node* node, bool inList, std::vector<Node*>& out) {
    // A node that fails here takes its whole subtree with it, whatever state its children are in.
    if (!node->visible() || !node->touchable() || node->grayed() || node->alpha() <= 0.01f)
        return;
    if (node->focusable() || !node->onClick.empty()) {
        // Items in a list count even when scrolled out of sight, so that keys can reach them; Set
        // then scrolls them into view.
        if (inList || OnScreen(node))
            out.push_back(node);
        // The search stops at an item, so a clickable part inside a button is not a second stop.
        return;
    }
    const bool list = inList || dynamic_cast<List*>(node) != nullptr;
    for (Node* child : node->children()) Collect(child, list, out);
}

// Reading order: a list's items stand where the list does, in their own order.
struct Entry {
    Node* item;
    Box place;
    int order;
};

// Sorts by height first, then cuts the result into rows and sorts each from left to right. Items
// of one list share its box, so they fall into one row with equal left edges, and `order` keeps
// them in sequence.
void SortReading(std::vector<Entry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.place.centre().y < b.place.centre().y;
    });
    // Rows: entries whose centres lie within half the row's first height of its first centre.
    for (size_t start = 0; start < entries.size();) {
        // The limit stays that of the row's first entry, so a slanting series cannot chain into
        // one row. With centres at 100, 110 and 140 and a first height of 40 the limit is 120: the
        // first two share a row and the third starts the next.
        const float limit = entries[start].place.centre().y + entries[start].place.size().y * 0.5f;
        size_t end = start + 1;
        while (end < entries.size() && entries[end].place.centre().y < limit) ++end;
        std::stable_sort(entries.begin() + static_cast<std::ptrdiff_t>(start),
                         entries.begin() + static_cast<std::ptrdiff_t>(end),
                         [](const Entry& a, const Entry& b) {
                             if (a.place.min.x != b.place.min.x)
                                 return a.place.min.x < b.place.min.x;
                             return a.order < b.order;
                         });
        start = end;
    }
}

// Held, the moving keys go on moving at the system's key repeat.
bool KeyOrRepeat(int key, int mods) {
    return Input::keyDown(key, mods) || Input::keyRepeated(key, mods);
}

// A new window's focus starts on its list's chosen item (the language in use), else its first.
Node* FirstItem(const std::vector<Node*>& items) {
    for (Node* item : items) {
        // Only a selected button that is a direct child of a list counts as the chosen item.
        const auto* button = dynamic_cast<const Button*>(item);
        if (button && button->selected() && dynamic_cast<const List*>(item->parent()))
            return item;
    }
    return items.empty() ? nullptr : items.front();
}

bool TakesArrows(const Node* scope) {
    const auto* window = dynamic_cast<const Window*>(scope);
    return window && window->takesArrowKeys();
}

// Writes `key` only when it returns true. The caller keeps it, so that the press ends with the
// same key or button that began it.
bool PressKeyDown(int& key) {
    for (int k : {SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE}) {
        if (Input::keyDown(k, KeyModNone)) {
            key = k;
            return true;
        }
    }
    if (Input::padButtonDown(PadButton::A)) {
        key = kPadKeyBase - static_cast<int>(PadButton::A);
        return true;
    }
    return false;
}

bool PressKeyUp(int key) {
    // The key codes PressKeyDown stores are positive, so one int can hold either kind. The
    // subtraction undoes the encoding: -1003 is button 3.
    if (key <= kPadKeyBase)
        return Input::padButtonUp(static_cast<PadButton>(kPadKeyBase - key));
    return Input::keyUp(key);
}

glm::vec2 Direction(bool arrows) {
    struct Way {
        int key;
        PadButton pad;
        glm::vec2 dir;
    };
    static const Way kWays[] = {{SDLK_LEFT, PadButton::DPadLeft, {-1, 0}},
                                {SDLK_RIGHT, PadButton::DPadRight, {1, 0}},
                                {SDLK_UP, PadButton::DPadUp, {0, -1}},
                                {SDLK_DOWN, PadButton::DPadDown, {0, 1}}};
    // The first match wins, so two directions held together give one of them and never a diagonal.
    // `arrows` shuts out only the keyboard; the pad's directions still count.
    for (const Way& w : kWays)
        if ((arrows && KeyOrRepeat(w.key, KeyModNone)) || Input::padButtonDown(w.pad))
            return w.dir;
    return {0, 0};
}

std::vector<glm::vec2> RoundedBox(Box b, float radius) {
    std::vector<glm::vec2> loop;
    constexpr int kSegments = 8;
    const glm::vec2 centres[4] = {{b.max.x - radius, b.min.y + radius},
                                  {b.max.x - radius, b.max.y - radius},
                                  {b.min.x + radius, b.max.y - radius},
                                  {b.min.x + radius, b.min.y + radius}};
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= kSegments; ++i) {
            // Each corner is a quarter turn: corner 0, the top right, runs from -90 to 0 degrees,
            // the next from 0 to 90. The straight sides need no points of their own, since the end
            // of one arc joins the start of the next.
            const float a = (corner - 1 + static_cast<float>(i) / kSegments) * 1.5707964f;
            loop.push_back(centres[corner] + radius * glm::vec2(std::cos(a), std::sin(a)));
        }
    }
    return loop;
}

}  // namespace

// Searches from the last child back. A window is taken even when it has no items, so keys do not
// reach what lies beneath it; other children are passed over unless they hold an item.
Node* Focus::Scope(const Root& root) {
    const auto& children = root.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        Node* n = *it;
        if (!n->visible() || !n->touchable())
            continue;
        if (dynamic_cast<Window*>(n) || !Items(n).empty())
            return n;
    }
    return nullptr;
}

std::vector<Node*> Focus::Items(Node* scope) {
    std::vector<Node*> items;
    if (!scope)
        return items;
    Collect(scope, false, items);
    std::vector<Entry> entries;
    for (size_t i = 0; i < items.size(); ++i) {
        const List* list = ListAbove(items[i], scope);
        // A list's item is placed by the list's box, not its own, so scrolling does not change the
        // reading order.
        entries.push_back({items[i], ScreenBox(list ? static_cast<const Node*>(list) : items[i]),
                           static_cast<int>(i)});
    }
    SortReading(entries);
    for (size_t i = 0; i < entries.size(); ++i) items[i] = entries[i].item;
    return items;
}

void Focus::Update(Root& root) {
    bool touched = !Input::wheelTurns().empty() || Input::pointerMoved();
    for (const engine::Touch& t : Input::touches())
        touched = touched || t.phase == engine::TouchPhase::Began;
    // Only the ring goes; the focus stays, and the next key shows the ring there again if the item
    // is still in reach.
    if (touched)
        _ring = false;
    Follow(root);
    ReadKeys(root);
}

void Focus::Follow(Root& root) {
    Node* scope = Scope(root);
    if (scope != _scope) {
        // The press belongs to the scope being left, so it ends without a click.
        if (_pressing)
            Release(root, false);
        if (_scope && _focused)
            _remembered[_scope] = _focused;
        _scope = scope;
        // A scope seen before gets its old focus back, so closing a window returns to the item
        // used beneath it.
        auto it = _remembered.find(scope);
        _focused = it != _remembered.end() ? it->second : nullptr;
    }
    // An item may be out of reach for a while (a window playing in): it keeps the focus.
    const std::vector<Node*> items = Items(_scope);
    _reachable = _focused && std::find(items.begin(), items.end(), _focused) != items.end();
    if (!_reachable && _pressing)
        Release(root, false);
    // Only while the ring is on: someone using the pointer gets no focus in a new window.
    if (!_focused && _ring && !items.empty()) {
        _focused = FirstItem(items);  // keys go on in the window that came up
        _reachable = true;
    }
}

void Focus::ReadKeys(Root& root) {
    int step = 0;
    if (KeyOrRepeat(SDLK_TAB, KeyModNone) || Input::padButtonDown(PadButton::RightShoulder))
        step = 1;
    else if (KeyOrRepeat(SDLK_TAB, KeyModShift) || Input::padButtonDown(PadButton::LeftShoulder))
        step = -1;
    const glm::vec2 dir = Direction(!TakesArrows(_scope));
    int key = 0;
    const bool press = PressKeyDown(key);
    if (step != 0 || dir != glm::vec2(0, 0) || press) {
        // With no ring in sight the first key only brings it up, without moving or pressing, so
        // nobody presses an item they could not see was chosen.
        if (!ringShown()) {
            _ring = true;
            if (!_reachable)
                Set(FirstItem(Items(_scope)));
        } else if (step != 0) {
            Step(root, step);
        } else if (dir != glm::vec2(0, 0)) {
            Move(root, dir);
        } else {
            _pressKey = key;
            Press(root);
        }
    }
    // Checked after the press above, so a key that goes down and up within one update still
    // clicks.
    if (_pressing && PressKeyUp(_pressKey))
        Release(root, true);
}

void Focus::Step(Root& root, int step) {
    const std::vector<Node*> items = Items(_scope);
    if (items.empty())
        return;
    const int n = static_cast<int>(items.size());
    const auto it = std::find(items.begin(), items.end(), _focused);
    // Used when the focus is not among the items: forward starts at the first, backward at the
    // last.
    int index = step > 0 ? 0 : n - 1;
    if (it != items.end())
        index = ((static_cast<int>(it - items.begin()) + step) % n + n) % n;
    if (_pressing)
        Release(root, false);
    Set(items[static_cast<size_t>(index)]);
}

// Picks the item ahead with the lowest score among those within 45 degrees of the direction,
// measured between centres. On equal scores the earlier in reading order stays. With nothing ahead
// the focus and any press are left alone.
void Focus::Move(Root& root, glm::vec2 direction) {
    if (!_focused)
        return;
    const glm::vec2 from = ScreenBox(_focused).centre();
    Node* best = nullptr;
    float bestScore = 0;
    for (Node* item : Items(_scope)) {
        if (item == _focused)
            continue;
        const glm::vec2 d = ScreenBox(item).centre() - from;
        const float along = d.x * direction.x + d.y * direction.y;
        const float across = std::fabs(d.x * direction.y - d.y * direction.x);
        if (along < 1 || across > along)
            continue;  // behind, or more beside than ahead
        // Distance to the side counts double, to favour what lies straight ahead. Going right, an
        // item at (100, 30) scores 160 and one at (120, 5) scores 130, so the farther one wins.
        const float score = along + across * 2;
        if (!best || score < bestScore) {
            best = item;
            bestScore = score;
        }
    }
    if (!best)
        return;
    if (_pressing)
        Release(root, false);
    Set(best);
}

void Focus::Set(Node* node) {
    _focused = node;
    _reachable = node != nullptr;
    if (!node)
        return;
    // `child` trails one step behind `p`, so each list on the way up is asked for its own direct
    // child, and nested lists all scroll.
    for (Node *child = node, *p = node->parent(); p; child = p, p = p->parent())
        if (auto* list = dynamic_cast<List*>(p))
            list->ScrollToView(list->GetChildIndex(child), true);
}

void Focus::Press(Root& root) {
    // An item out of reach is not pressed, and _pressing stays false, so the key coming up later
    // does nothing.
    if (!_focused || !_reachable)
        return;
    root.BeginKeyPress(_focused);
    _pressing = true;
}

// `click` is true only when the pressing key came up; a change of scope, a lost item or a moving
// focus passes false to call the press off.
void Focus::Release(Root& root, bool click) {
    _pressing = false;
    root.EndKeyPress(click);
}

void Focus::Draw(Painter& painter, float scale) const {
    if (!ringShown())
        return;
    Box b = ScreenBox(_focused);
    const glm::vec2 gap{kRingGap * scale, kRingGap * scale};
    b.min -= gap;
    b.max += gap;
    // Half the shorter side is the most the corners can take without overlapping. At scale 1 a 40
    // by 40 item gives a 52 by 52 box and radius 26, a full circle.
    const float radius = std::min(kRingRadius * scale, std::min(b.size().x, b.size().y) * 0.5f);
    const std::vector<glm::vec2> loop = RoundedBox(b, radius);
    const List* list = ListAbove(_focused, _scope);
    if (list) {
        // Not over what stands beside the list while its item is scrolled half out.
        const Box clip = ScreenBox(list);
        // Leaves room for the gap and the halo around an item at the list's edge: 6 + 8 = 14
        // pixels at scale 1.
        const float margin = (kRingGap + kHaloWidth) * scale;
        painter.PushClip({static_cast<int>(clip.min.x - margin),
                          static_cast<int>(clip.min.y - margin),
                          static_cast<int>(clip.size().x + 2 * margin),
                          static_cast<int>(clip.size().y + 2 * margin)});
    }
    // Both strokes follow the same loop, so the wider one has to come first or it would cover the
    // ring.
    painter.StrokeLoop(loop, kHaloWidth * scale, kHaloColor);
    painter.StrokeLoop(loop, kRingWidth * scale, kRingColor);
    if (list)
        painter.PopClip();
}

// The node may be the focus, the scope, a remembered scope or the focus remembered for another
// one, and each is cleared. If it was being pressed, the next Follow finds the focus out of reach
// and ends the press without a click.
void Focus::Forget(Node* node) {
    if (_focused == node) {
        _focused = nullptr;
        _reachable = false;
    }
    if (_scope == node)
        _scope = nullptr;
    _remembered.erase(node);
    for (auto it = _remembered.begin(); it != _remembered.end();)
        it = it->second == node ? _remembered.erase(it) : std::next(it);
}

void Focus::Reset() {
    _scope = _focused = nullptr;
    _ring = _pressing = _reachable = false;
    _pressKey = 0;
    _remembered.clear();
}

}  // namespace gui
