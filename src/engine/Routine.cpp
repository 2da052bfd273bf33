#include "engine/Routine.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Due.h"
#include "engine/Log.h"

namespace engine {
namespace {

// Resumes `h` (or the routine it waits on, innermost first) up to its next suspension.
// A routine that awaits a nested one starts it at once, in the same frame. Returns true when
// `h` has finished.
bool Step(Routine::handle_type h) {
    for (;;) {
        if (h.done())
            return true;
        auto& p = h.promise();
        if (p.nested) {
            if (!Step(p.nested))
                return false;
            p.nested = {};
        }
        h.resume();
        if (!h.promise().nested)
            return h.done();
    }
}

struct Entry {
    int id;
    Routine routine;
    const Behaviour* owner;
    bool stopped = false;
};

struct Registry {
    std::vector<std::unique_ptr<Entry>> entries;
    int nextId = 1;
    int resuming = 0;  // > 0 while ResumeAll walks the entries
};

Registry& Reg() {
    static Registry reg;
    return reg;
}

void Purge() {
    auto& reg = Reg();
    if (reg.resuming)
        return;  // a running routine's frame must not be freed under it
    std::erase_if(reg.entries, [](const std::unique_ptr<Entry>& e) { return e->stopped; });
}

void LogFailure(const Routine& r, int id) {
    try {
        r.RethrowIfFailed();
    } catch (const std::exception& e) {
        Log::Write(LogLevel::Error, "routine " + std::to_string(id) + " failed: " + e.what());
    } catch (...) {
        Log::Write(LogLevel::Error,
                   "routine " + std::to_string(id) + " failed with an unknown exception");
    }
}

// Runs one entry a step; a finished or failed entry is marked stopped.
void Advance(Entry& e) {
    e.routine.Resume();
    if (!e.routine.Done())
        return;
    LogFailure(e.routine, e.id);
    e.stopped = true;
}

}  // namespace

Routine Routine::promise_type::get_return_object() {
    return Routine(handle_type::from_promise(*this));
}

Routine::Routine(Routine&& o) noexcept : _h(o._h) {
    o._h = {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (_h)
            _h.destroy();
        _h = o._h;
        o._h = {};
    }
    return *this;
}

Routine::~Routine() {
    if (_h)
        _h.destroy();
}

bool Routine::Done() const {
    return !_h || _h.done();
}

void Routine::Resume() {
    if (_h)
        Step(_h);
}

void Routine::RethrowIfFailed() const {
    if (_h && _h.promise().exception)
        std::rethrow_exception(_h.promise().exception);
}

bool Routine::await_ready() const noexcept {
    return Done();
}

void Routine::await_suspend(coro::coroutine_handle<promise_type> parent) noexcept {
    parent.promise().nested = _h;
}

void Routine::await_resume() {
    RethrowIfFailed();
}

int Routines::Start(Routine r, const Behaviour* owner) {
    auto& reg = Reg();
    int id = reg.nextId++;
    reg.entries.push_back(std::make_unique<Entry>(Entry{id, std::move(r), owner}));
    Entry* e = reg.entries.back().get();
    ++reg.resuming;  // the first step may start or stop routines
    Advance(*e);
    --reg.resuming;
    if (!e->stopped)
        Due::NextFrame();
    Purge();
    return id;
}

void Routines::Stop(int id) {
    for (auto& e : Reg().entries)
        if (e->id == id)
            e->stopped = true;
    Purge();
}

void Routines::StopAll(const Behaviour* owner) {
    if (!owner)
        return;
    for (auto& e : Reg().entries)
        if (e->owner == owner)
            e->stopped = true;
    Purge();
}

bool Routines::IsRunning(int id) {
    for (auto& e : Reg().entries)
        if (e->id == id)
            return !e->stopped;
    return false;
}

void Routines::ResumeAll() {
    auto& reg = Reg();
    ++reg.resuming;
    // Routines started during this pass already ran their first step.
    std::size_t count = reg.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = *reg.entries[i];
        if (e.stopped)
            continue;
        if (e.owner && !Behaviour::IsAlive(e.owner)) {
            e.stopped = true;
            continue;
        }
        Advance(e);
    }
    --reg.resuming;
    Purge();
    // A routine waits frame by frame.
    if (std::any_of(reg.entries.begin(), reg.entries.end(),
                    [](const std::unique_ptr<Entry>& e) { return !e->stopped; }))
        Due::NextFrame();
}

void Routines::Reset() {
    auto& reg = Reg();
    for (auto& e : reg.entries) e->stopped = true;
    Purge();
}

}  // namespace engine
