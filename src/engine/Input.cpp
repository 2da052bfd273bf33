#include "engine/Input.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <mutex>
#include <set>

namespace engine {
namespace {

struct Event {
    bool isKey = false;
    int key = 0;
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f, 0.0f};
};

struct InputState {
    std::mutex mutex;
    std::deque<Event> pending;  // recorded or injected since the last poll
    std::vector<Touch> touches;
    std::set<int> keys;  // went down this frame
};

InputState& State() {
    static InputState state;
    return state;
}

void Record(Event e) {
    std::lock_guard lock(State().mutex);
    State().pending.push_back(e);
}

bool IsEnd(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

// Last frame's touches carry over: ended ones go, the rest stand still until an event moves them.
void CarryOver(std::vector<Touch>& touches) {
    std::erase_if(touches, [](const Touch& t) { return IsEnd(t.phase); });
    for (auto& t : touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {0.0f, 0.0f};
    }
}

// Applies one touch event to this frame's list. Returns false when the event must wait for the
// next frame: a finger that began this frame is seen down for a frame before it ends, and a
// finger that ended this frame starts again only in the next one.
bool Apply(std::vector<Touch>& touches, const Event& e) {
    auto it = std::find_if(touches.begin(), touches.end(),
                           [&](const Touch& t) { return t.fingerId == e.fingerId; });
    if (e.phase == TouchPhase::Began) {
        if (it != touches.end() && IsEnd(it->phase))
            return false;
        if (it != touches.end()) {
            *it = Touch{e.fingerId, TouchPhase::Began, e.position, {0.0f, 0.0f}};
        } else {
            touches.push_back(Touch{e.fingerId, TouchPhase::Began, e.position, {0.0f, 0.0f}});
        }
        return true;
    }
    if (it == touches.end())
        return true;  // moves or ends of a finger we never saw begin
    if (IsEnd(e.phase) && it->phase == TouchPhase::Began)
        return false;
    if (IsEnd(it->phase))
        return false;
    it->deltaPosition += e.position - it->position;
    it->position = e.position;
    if (it->phase != TouchPhase::Began && e.phase != TouchPhase::Stationary)
        it->phase = e.phase;
    return true;
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(State().touches.size());
}

const Touch& Input::GetTouch(int index) {
    return State().touches.at(index);
}

const std::vector<Touch>& Input::touches() {
    return State().touches;
}

bool Input::backKeyDown() {
    return keyDown(SDLK_ESCAPE) || keyDown(SDLK_AC_BACK);
}

bool Input::keyDown(int sdlKeycode) {
    return State().keys.count(sdlKeycode) > 0;
}

void Input::InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    DeviceTouch(fingerId, phase, position);
}

void Input::InjectBackKey() {
    InjectKey(SDLK_ESCAPE);
}

void Input::InjectKey(int sdlKeycode) {
    DeviceKey(sdlKeycode);
}

void Input::DeviceTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    Record(Event{false, 0, fingerId, phase, position});
}

void Input::DeviceKey(int sdlKeycode) {
    Record(Event{true, sdlKeycode, 0, TouchPhase::Began, {}});
}

void Input::Poll() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    CarryOver(s.touches);
    s.keys.clear();
    std::deque<Event> later;
    std::set<int> waiting;  // fingers whose events wait for the next frame, kept in order
    for (auto& e : s.pending) {
        if (e.isKey) {
            s.keys.insert(e.key);
        } else if (waiting.count(e.fingerId) || !Apply(s.touches, e)) {
            waiting.insert(e.fingerId);
            later.push_back(e);
        }
    }
    s.pending = std::move(later);
}

void Input::Reset() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.pending.clear();
    s.touches.clear();
    s.keys.clear();
}

}  // namespace engine
