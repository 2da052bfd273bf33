#pragma once
// One-shot timers on the toolkit's frame time: CallLater(seconds, fn) runs fn once in the first
// update at or after that time (never inside the call, even for 0 s). Cancel stops a pending
// call; ids are never reused.
#include <functional>

namespace gui {

class Timers {
  public:
    static int CallLater(float seconds, std::function<void()> fn);
    static void Cancel(int id);
    static bool Exists(int id);
    // Called by the root's update; tells engine::Due when the next call is due.
    static void Update(float dt);
    static void Clear();
};

}  // namespace gui
