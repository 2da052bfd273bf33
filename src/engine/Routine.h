#pragma once
// Routines: work spread over frames, written as C++20 coroutines.
//
//   engine::Routine LoadAll() {
//       co_await engine::NextFrame{};      // continue in the next frame
//       co_await LoadTables();            // run a nested routine to its end
//   }
//   engine::Routines::Start(LoadAll());   // resumed once per frame by the frame loop
//
// A routine runs synchronously up to its first suspension when started. An exception that
// escapes a routine ends it; the frame loop logs it and goes on.
#include <exception>
#include <functional>
#include "engine/Coroutine.h"

namespace engine {

class Behaviour;

// Awaited inside a routine: suspends it until the next frame.
struct NextFrame {};

class Routine {
  public:
    struct promise_type;
    using handle_type = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(handle_type h) : _h(h) {}
    Routine(Routine&& o) noexcept;
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Done() const;
    // Runs the routine (and whatever nested routine it waits on) up to its next suspension.
    void Resume();
    // Rethrows an exception that ended the routine, if any.
    void RethrowIfFailed() const;

    // co_await of a routine inside another routine runs it to its end (across frames).
    bool await_ready() const noexcept;
    void await_suspend(coro::coroutine_handle<promise_type> parent) noexcept;
    void await_resume();

    struct promise_type {
        Routine get_return_object();
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { exception = std::current_exception(); }
        coro::suspend_always await_transform(NextFrame) noexcept { return {}; }
        // A pointer, not the routine itself: a routine cannot be copied, and the awaited one
        // (a temporary or a local) lives in this routine's frame until it is done.
        struct Awaiter {
            Routine* routine;
            bool await_ready() const noexcept { return routine->await_ready(); }
            void await_suspend(handle_type parent) noexcept { routine->await_suspend(parent); }
            void await_resume() { routine->await_resume(); }
        };
        Awaiter await_transform(Routine& r) noexcept { return {&r}; }
        Awaiter await_transform(Routine&& r) noexcept { return {&r}; }

        std::exception_ptr exception;
        handle_type nested;  // the routine this one waits on, if any
    };

  private:
    handle_type _h;
};

// The routines the frame loop resumes once per frame.
class Routines {
  public:
    // Starts `r` now (runs to its first suspension) and resumes it every frame until done.
    // With an owner, the routine stops when the owner is destroyed. Returns an id.
    static int Start(Routine r, const Behaviour* owner = nullptr);
    static void Stop(int id);
    static void StopAll(const Behaviour* owner);
    static bool IsRunning(int id);
    // Frame loop side: resumes every running routine once; logs and drops failed ones.
    static void ResumeAll();
    static void Reset();
};

}  // namespace engine
