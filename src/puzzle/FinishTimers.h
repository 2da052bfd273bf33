#pragma once
// The two timed steps of a puzzle's finish, on the toolkit's timers: the end of the burst and the
// end of a shine. Each waits at most once at a time; Cancel drops both, so the timers of one
// level cannot finish the next. Destroying the holder cancels them.
//
//   timers.AfterBurst(hold, [this] { _state.BurstEnded(); });
//   timers.Cancel();   // a new level
#include <functional>

class FinishTimers {
  public:
    FinishTimers() = default;
    ~FinishTimers() { Cancel(); }
    FinishTimers(const FinishTimers&) = delete;
    FinishTimers& operator=(const FinishTimers&) = delete;

    void AfterBurst(float seconds, std::function<void()> fn);
    void AfterShine(float seconds, std::function<void()> fn);
    void Cancel();

  private:
    static int CallLater(int& id, float seconds, std::function<void()> fn);
    int _burst = 0;
    int _shine = 0;
};
