/*
 * Keeps the running tweens in one list and moves them forward together, once per engine update.
 * Float and Vec2 wrap the setter in a closure that maps eased progress to a value, and Add stores
 * it; a handle carries just the id and looks the entry up on each use. Ending a tween merely marks
 * it dead, and Sweep frees it once no step is running, so setters and callbacks may create or kill
 * tweens in the middle of a step.
 */
#include "core/Tween.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "core/QLog.h"
#include "engine/Due.h"
#include "engine/Engine.h"
#include "engine/Time.h"

namespace QCore {

namespace {

struct Entry {
    int id = 0;
    float duration = 0;
    float elapsed = 0;
    gui::Ease ease = gui::Ease::QuadOut;
    std::function<void(float, bool)> apply;
    std::function<void()> onComplete;
    bool dead = false;
};

struct State {
    std::vector<std::unique_ptr<Entry>> entries;  // creation order
    int nextId = 1;
    bool stepping = false;
    int hookId = -1;  // our engine Update hook, -1 before the first Install
};

State& S() {
    static State state;
    return state;
}

// Dead entries are skipped, so a handle to a finished tween changes nothing and IsActive is false
// even before the sweep.
Entry* Find(int id) {
    for (auto& e : S().entries)
        if (e->id == id && !e->dead)
            return e.get();
    return nullptr;
}

void Sweep() {
    auto& entries = S().entries;
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](auto& e) { return e->dead; }),
                  entries.end());
}

// Advances one tween; marks it dead when it completes or throws.
void Advance(Entry& e, float dt) {
    e.elapsed += dt;
    // With duration 0.3 and elapsed 0.25, a step of 0.1 gives 0.35: done, with t exactly 1. A zero
    // duration is done on its first step, which avoids dividing by it.
    const bool done = e.elapsed >= e.duration;
    const float t = done ? 1.0f : e.elapsed / e.duration;
    try {
        e.apply(gui::Evaluate(e.ease, t), done);
    } catch (...) {
        e.dead = true;
        throw;
    }
    if (!done)
        return;
    // Marked before the callback runs, so the callback sees this tween as inactive and an
    // exception from it leaves nothing to step again.
    e.dead = true;
    if (auto callback = std::move(e.onComplete))
        callback();
}

// Ends a step also when a tween throws: the flag drops and finished tweens are removed.
struct StepScope {
    StepScope() { S().stepping = true; }
    ~StepScope() {
        S().stepping = false;
        Sweep();
    }
};

}  // namespace

Tween::Handle& Tween::Handle::OnComplete(std::function<void()> callback) {
    if (Entry* e = Find(_id))
        e->onComplete = std::move(callback);
    return *this;
}

Tween::Handle& Tween::Handle::SetEase(gui::Ease ease) {
    if (Entry* e = Find(_id))
        e->ease = ease;
    return *this;
}

Tween::Handle Tween::Float(float from, float to, float duration,
                           std::function<void(float)> setter) {
    // Runs before Add, so a setter that throws here leaves no tween behind.
    setter(from);
    return Add(duration, [from, to, setter = std::move(setter)](float p, bool done) {
        setter(done ? to : from + (to - from) * p);
    });
}

Tween::Handle Tween::Vec2(glm::vec2 from, glm::vec2 to, float duration,
                          std::function<void(glm::vec2)> setter) {
    setter(from);
    return Add(duration, [from, to, setter = std::move(setter)](float p, bool done) {
        setter(done ? to : from + (to - from) * p);
    });
}

Tween::Handle Tween::Add(float duration, std::function<void(float, bool)> apply) {
    if (engine::Engine::I().IsInitialized())
        Install();
    auto e = std::make_unique<Entry>();
    e->id = S().nextId++;
    e->duration = std::max(duration, 0.0f);
    e->apply = std::move(apply);
    const int id = e->id;
    S().entries.push_back(std::move(e));
    engine::Due::NextFrame();
    return Handle(id);
}

void Tween::Kill(int id) {
    if (Entry* e = Find(id))
        e->dead = true;
    // During a step the entries must stay put, since Step walks them by index and Advance holds a
    // reference; StepScope sweeps afterwards.
    if (!S().stepping)
        Sweep();
}

void Tween::KillAll() {
    for (auto& e : S().entries) e->dead = true;
    if (!S().stepping)
        Sweep();
}

bool Tween::IsActive(int id) {
    return Find(id) != nullptr;
}

int Tween::ActiveCount() {
    return static_cast<int>(
        std::count_if(S().entries.begin(), S().entries.end(), [](auto& e) { return !e->dead; }));
}

void Tween::Step(float dt) {
    if (S().stepping)
        return;  // a callback that steps again would advance tweens twice
    StepScope scope;
    const std::size_t count = S().entries.size();  // tweens created meanwhile wait a step
    for (std::size_t i = 0; i < count; ++i) {
        // Creating tweens may reallocate the vector, but each Entry sits behind its own
        // unique_ptr, so this reference holds.
        Entry& e = *S().entries[i];
        if (!e.dead)
            Advance(e, dt);
    }
}

void Tween::Install() {
    auto& eng = engine::Engine::I();
    // Two hooks left in place would step the tweens twice per frame.
    if (S().hookId >= 0)
        eng.RemoveHook(S().hookId);
    S().hookId = eng.AddHook(
        engine::Engine::Stage::Update,
        [] {
            try {
                Step(engine::Time::deltaTime());
            } catch (const std::exception& ex) {
                QLog::LogError("tween failed: {0}", ex.what());
            } catch (...) {
                QLog::LogError("tween failed");
            }
            // Asks for another frame while tweens remain, also after an exception.
            if (!S().entries.empty())
                engine::Due::NextFrame();
        },
        true);
}

}  // namespace QCore
