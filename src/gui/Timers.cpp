/*
 * Keeps one process-wide list of pending calls and a clock that moves only in Update. Update drops
 * cancelled entries, collects what is due, runs it, then reports the remaining waits to
 * engine::Due.
 */
#include "gui/Timers.h"

#include <algorithm>
#include <vector>

#include "engine/Due.h"

namespace gui {

namespace {

struct Pending {
    int id;
    float due;
    std::function<void()> fn;
};

struct State {
    float now = 0;
    int nextId = 0;
    std::vector<Pending> pending;
};

State& S() {
    static State state;
    return state;
}

}  // namespace

int Timers::CallLater(float seconds, std::function<void()> fn) {
    State& s = S();
    s.pending.push_back({++s.nextId, s.now + (seconds > 0 ? seconds : 0), std::move(fn)});
    engine::Due::In(seconds);
    return s.nextId;
}

// Only empties the function; the entry stays in the list until Update or Clear drops it.
void Timers::Cancel(int id) {
    for (Pending& p : S().pending) {
        if (p.id == id)
            p.fn = nullptr;
    }
}

bool Timers::Exists(int id) {
    for (const Pending& p : S().pending) {
        if (p.id == id && p.fn)
            return true;
    }
    return false;
}

void Timers::Update(float dt) {
    State& s = S();
    s.now += dt;
    std::erase_if(s.pending, [](const Pending& p) { return !p.fn; });
    // Due calls in time order; calls added or cancelled by a callback are honoured.
    std::vector<std::pair<float, int>> due;
    // Ids are collected, not iterators, because callbacks may change the vector. A timer added by
    // a callback is not in this list and waits for the next update.
    for (const Pending& p : s.pending) {
        if (p.due <= s.now)
            due.emplace_back(p.due, p.id);
    }
    // Equal times are ordered by id, which is the order of the CallLater calls.
    std::sort(due.begin(), due.end());
    for (const auto& entry : due) {
        const int id = entry.second;
        auto it = std::find_if(s.pending.begin(), s.pending.end(),
                               [id](const Pending& p) { return p.id == id; });
        if (it == s.pending.end() || !it->fn)
            continue;
        std::function<void()> fn = std::move(it->fn);
        // Erased before the call, since fn may add timers and so move the vector's storage.
        s.pending.erase(it);
        fn();
    }
    for (const Pending& p : s.pending)
        if (p.fn)
            engine::Due::In(p.due - s.now);
}

// The clock and the id counter carry on, so ids given out earlier stay unused.
void Timers::Clear() {
    S().pending.clear();
}

}  // namespace gui
