/*
 * Collects input events as they come and turns them, once per Poll, into a state the game can
 * query. The Device and Inject calls only append to a queue under a mutex; Poll clears what
 * belonged to the last frame and then works through the queue. Queries such as keyDown read the
 * state without the lock, so they belong on the thread that calls Poll. Touch events may stay
 * queued, so that a quick tap shows as begun in one frame and ended in the next, while other
 * events take effect in the Poll that meets them.
 */
#include "engine/Input.h"

#include <SDL.h>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <deque>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "engine/Due.h"

namespace engine {
namespace {

enum class EventKind {
    Touch,
    KeyDown,
    KeyUp,
    KeyRepeat,
    Wheel,
    PadDown,
    PadUp,
    Stick,
    PointerMove,
    Drop,
    SecondaryClick
};

// One queue entry serves all kinds, and kind decides which fields count. Touch is the default, so
// DeviceTouch does not set it.
struct Event {
    EventKind kind = EventKind::Touch;
    int key = 0;  // key code, modifiers of a key down, or pad button
    int mods = KeyModNone;
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f, 0.0f};  // of a touch or wheel turn; the stick's deflection
    glm::vec2 delta{0.0f, 0.0f};     // of a wheel turn
    std::string file;                // dropped
};

struct KeyPress {
    int key;
    int mods;
};

constexpr int kPadButtons = static_cast<int>(PadButton::Count);

struct InputState {
    std::mutex mutex;
    std::deque<Event> pending;  // recorded or injected since the last poll
    std::vector<Touch> touches;
    std::vector<KeyPress> pressed;   // went down this frame
    std::vector<KeyPress> repeated;  // repeated while held this frame
    std::set<int> released;          // went up this frame
    // Outlasts the frame: only a release or Reset takes a key out.
    std::set<int> held;
    std::vector<WheelTurn> wheel;
    // padDown and padUp last one frame, padHeld until the release. The index is the PadButton
    // value, and bitset throws for one out of range.
    std::bitset<kPadButtons> padDown, padUp, padHeld;
    glm::vec2 stick{0.0f, 0.0f};
    bool pointerMoved = false;
    std::vector<std::string> drops;           // until taken
    std::optional<glm::vec2> secondaryClick;  // this frame's
};

InputState& State() {
    static InputState state;
    return state;
}

// A key, pad or pointer event (touches, wheel turns and drops fill in more).
Event Of(EventKind kind, int key = 0, int mods = KeyModNone) {
    Event e;
    e.kind = kind;
    e.key = key;
    e.mods = mods;
    return e;
}

// Only queues the event; the queries show nothing of it before the next Poll, which takes the same
// lock.
void Record(Event e) {
    std::lock_guard lock(State().mutex);
    State().pending.push_back(e);
}

bool IsEnd(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

// Last frame's touches carry over: ended ones go, the rest stand still until an event moves them.
void CarryOver(std::vector<Touch>& touches) {
    // An ended touch has been visible for a whole frame by now, and its finger id becomes free for
    // a new touch.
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
        // A second begin without an end restarts the touch in place, so a finger has at most one
        // entry.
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
    // An event after the end waits too; by the next frame the entry is gone, so a stray move is
    // then ignored.
    if (IsEnd(it->phase))
        return false;
    // Several moves in one frame add up: from (10, 10) to (14, 10) and on to (20, 10) gives a
    // delta of (10, 0).
    it->deltaPosition += e.position - it->position;
    it->position = e.position;
    // Began stays for the whole first frame even when the finger already moves; position and delta
    // still take the move in.
    if (it->phase != TouchPhase::Began && e.phase != TouchPhase::Stationary)
        it->phase = e.phase;
    return true;
}

// Keys, pads, the wheel and the pointer: a press and its release in one frame both show.
void ApplyDevice(InputState& s, const Event& e) {
    switch (e.kind) {
        case EventKind::KeyDown:
            s.pressed.push_back({e.key, e.mods});
            s.held.insert(e.key);
            break;
        case EventKind::KeyUp:
            s.released.insert(e.key);
            s.held.erase(e.key);
            break;
        case EventKind::KeyRepeat:
            // A repeat for a key that is not held, for instance after Reset, is dropped.
            if (s.held.count(e.key))
                s.repeated.push_back({e.key, e.mods});
            break;
        case EventKind::Wheel:
            s.wheel.push_back({e.position, e.delta, e.mods});
            break;
        case EventKind::PadDown:
            s.padDown.set(e.key);
            s.padHeld.set(e.key);
            break;
        case EventKind::PadUp:
            s.padUp.set(e.key);
            s.padHeld.reset(e.key);
            break;
        case EventKind::Stick:
            s.stick = e.position;
            // The last deflection of a frame wins, and it stays until the next stick event.
            break;
        case EventKind::PointerMove:
            s.pointerMoved = true;
            break;
        case EventKind::Drop:
            s.drops.push_back(e.file);
            break;
        case EventKind::SecondaryClick:
            s.secondaryClick = e.position;
            break;
        case EventKind::Touch:
            break;
    }
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(State().touches.size());
}

const Touch& Input::GetTouch(int index) {
    // Throws std::out_of_range for an index that touchCount does not cover.
    return State().touches.at(index);
}

const std::vector<Touch>& Input::touches() {
    return State().touches;
}

bool Input::backKeyDown() {
    return keyDown(SDLK_ESCAPE) || keyDown(SDLK_AC_BACK) || padButtonDown(PadButton::B);
}

bool Input::keyDown(int sdlKeycode) {
    const auto& p = State().pressed;
    // Modifiers are ignored here; the overload with mods wants the exact set, so a press with an
    // extra modifier fails there.
    return std::any_of(p.begin(), p.end(), [&](const KeyPress& k) { return k.key == sdlKeycode; });
}

bool Input::keyDown(int sdlKeycode, int mods) {
    const auto& p = State().pressed;
    return std::any_of(p.begin(), p.end(),
                       [&](const KeyPress& k) { return k.key == sdlKeycode && k.mods == mods; });
}

bool Input::keyRepeated(int sdlKeycode, int mods) {
    const auto& r = State().repeated;
    return std::any_of(r.begin(), r.end(),
                       [&](const KeyPress& k) { return k.key == sdlKeycode && k.mods == mods; });
}

bool Input::keyUp(int sdlKeycode) {
    return State().released.count(sdlKeycode) > 0;
}

bool Input::keyHeld(int sdlKeycode) {
    return State().held.count(sdlKeycode) > 0;
}

const std::vector<WheelTurn>& Input::wheelTurns() {
    return State().wheel;
}

bool Input::padButtonDown(PadButton button) {
    return State().padDown.test(static_cast<int>(button));
}

bool Input::padButtonUp(PadButton button) {
    return State().padUp.test(static_cast<int>(button));
}

bool Input::padButtonHeld(PadButton button) {
    return State().padHeld.test(static_cast<int>(button));
}

glm::vec2 Input::padStick() {
    const glm::vec2 raw = State().stick;
    const float length = std::sqrt(raw.x * raw.x + raw.y * raw.y);
    // Also keeps the division by length below away from zero.
    if (length <= kStickDeadZone)
        return {0.0f, 0.0f};
    // The range beyond the dead zone is stretched to 0..1, so the value grows from zero at its
    // edge: a length halfway between the edge and 1 gives 0.5. Anything longer than 1 is cut, so
    // (1, 1) comes out as about (0.71, 0.71).
    const float scaled = std::min((length - kStickDeadZone) / (1.0f - kStickDeadZone), 1.0f);
    return raw * (scaled / length);
}

bool Input::pointerMoved() {
    return State().pointerMoved;
}

bool Input::devicesUsed() {
    const auto& s = State();
    // Touches, releases, key repeats and plain pointer moves do not count as use; the stick counts
    // only beyond its dead zone.
    return !s.pressed.empty() || !s.wheel.empty() || s.padDown.any() ||
           padStick() != glm::vec2(0.0f, 0.0f);
}

void Input::InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    DeviceTouch(fingerId, phase, position);
}

void Input::InjectBackKey() {
    InjectKey(SDLK_ESCAPE);
}

void Input::InjectKey(int sdlKeycode, int mods) {
    // Records the press only; the key counts as held until a key up or Reset.
    DeviceKey(sdlKeycode, mods);
}

void Input::InjectKeyUp(int sdlKeycode) {
    DeviceKeyUp(sdlKeycode);
}

void Input::InjectWheel(glm::vec2 position, glm::vec2 delta, int mods) {
    DeviceWheel(position, delta, mods);
}

void Input::InjectDrop(const std::string& file) {
    DeviceDrop(file);
}

std::vector<std::string> Input::TakeDroppedFiles() {
    std::lock_guard lock(State().mutex);
    // Swaps in an empty list, so each dropped file is handed out once. The lock is needed because
    // Poll appends to the same list.
    return std::exchange(State().drops, {});
}

std::optional<glm::vec2> Input::secondaryClick() {
    return State().secondaryClick;
}

void Input::DeviceDrop(const std::string& file) {
    Event e;
    e.kind = EventKind::Drop;
    e.file = file;
    Record(e);
}

void Input::DeviceSecondaryClick(glm::vec2 position) {
    Event e;
    e.kind = EventKind::SecondaryClick;
    e.position = position;
    Record(e);
}

void Input::DeviceTouch(int fingerId, TouchPhase phase, glm::vec2 position) {
    Event e;
    e.fingerId = fingerId;
    e.phase = phase;
    e.position = position;
    Record(e);
}

void Input::DeviceKey(int sdlKeycode, int mods) {
    Record(Of(EventKind::KeyDown, sdlKeycode, mods));
}

void Input::DeviceKeyUp(int sdlKeycode) {
    Record(Of(EventKind::KeyUp, sdlKeycode));
}

void Input::DeviceKeyRepeat(int sdlKeycode, int mods) {
    Record(Of(EventKind::KeyRepeat, sdlKeycode, mods));
}

void Input::DeviceWheel(glm::vec2 position, glm::vec2 delta, int mods) {
    Event e = Of(EventKind::Wheel, 0, mods);
    e.position = position;
    e.delta = delta;
    Record(e);
}

void Input::DevicePadButton(PadButton button, bool down) {
    Record(Of(down ? EventKind::PadDown : EventKind::PadUp, static_cast<int>(button)));
}

void Input::DevicePadStick(glm::vec2 stick) {
    Event e = Of(EventKind::Stick);
    e.position = stick;
    Record(e);
}

void Input::DevicePointerMoved() {
    Record(Of(EventKind::PointerMove));
}

void Input::Poll() {
    auto& s = State();
    // Held for the whole pass, so events recorded meanwhile from another thread wait for the next
    // Poll.
    std::lock_guard lock(s.mutex);
    CarryOver(s.touches);
    // Only one-frame state is cleared; held keys and pad buttons, the stick and dropped files
    // outlast a frame and are left alone.
    s.pressed.clear();
    s.repeated.clear();
    s.released.clear();
    s.wheel.clear();
    s.padDown.reset();
    s.padUp.reset();
    s.pointerMoved = false;
    s.secondaryClick.reset();
    std::deque<Event> later;
    std::set<int> waiting;  // fingers whose events wait for the next frame, kept in order
    for (auto& e : s.pending) {
        if (e.kind == EventKind::Touch) {
            // Once one event of a finger waits, its later ones must too, or they would overtake
            // it; other fingers go on. With Began, Ended, Began in one frame, the first begin
            // shows now, the end in the next frame and the second begin in the one after.
            if (waiting.count(e.fingerId) || !Apply(s.touches, e)) {
                waiting.insert(e.fingerId);
                later.push_back(e);
            }
        } else {
            ApplyDevice(s, e);
        }
    }
    s.pending = std::move(later);
    // Held input plays on without events (long presses, key and stick drags): frames go on.
    if (!s.touches.empty() || !s.held.empty() || s.padHeld.any() || !s.pending.empty() ||
        std::hypot(s.stick.x, s.stick.y) > kStickDeadZone)
        Due::NextFrame();
}

void Input::Reset() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Unlike Poll, this also lets go of held input and drops queued events and files not yet
    // taken.
    s.pending.clear();
    s.touches.clear();
    s.pressed.clear();
    s.repeated.clear();
    s.released.clear();
    s.held.clear();
    s.wheel.clear();
    s.padDown.reset();
    s.padUp.reset();
    s.padHeld.reset();
    s.stick = {0.0f, 0.0f};
    s.pointerMoved = false;
    s.drops.clear();
    s.secondaryClick.reset();
}

}  // namespace engine
