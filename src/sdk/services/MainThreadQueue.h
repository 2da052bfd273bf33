#pragma once
// Calls handed to the main thread. The platform backends answer through here, so that every
// callback of a service runs inside a frame, on the main thread, after a delay measured in frame
// time (the test clock's fixed frame delta makes the delays exact in tests).
//
//   int id = services::MainThreadQueue::Post(1.5f, [] { ... });   // 1.5 s of frames later
//   services::MainThreadQueue::Cancel(id);
//
// Post is called on the main thread. The first Post of an engine run creates the pump, a
// behaviour on a kept object; when the engine shuts down, calls still waiting are dropped.
#include <functional>

namespace services {

class MainThreadQueue {
  public:
    // Runs `fn` once `delaySeconds` of frame time have passed (0: in the next frame). Calls due
    // in the same frame run in posting order. Returns an id for Cancel.
    static int Post(float delaySeconds, std::function<void()> fn);
    static void Cancel(int id);
    // Counts `dt` off every waiting call and runs those that are due (the pump's frame step).
    static void Pump(float dt);
    static int PendingCount();
    static void Clear();
};

}  // namespace services
