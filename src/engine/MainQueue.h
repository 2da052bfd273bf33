#pragma once
// Results handed from worker threads to the main thread. Post locks, appends, wakes a sleeping
// frame loop (engine::Due::Wake) and returns, from any thread; the frame loop drains the queue at
// the start of every frame's update, before the behaviours run, calling everything posted so far in
// posting order (a call posted while the queue drains waits for the next frame). The run's
// tear-down drains it once more before the scene goes, so a result posted before the end is not
// lost, and drops what a worker posts later, as its owner stops it.
//
//   // worker thread: the job's inbox lives on the main thread and may be gone by the drain
//   engine::MainQueue::Post([inbox = std::weak_ptr(_inbox), news] {
//       if (auto in = inbox.lock())
//           in->push_back(news);
//   });
#include <functional>

namespace engine {

class MainQueue {
  public:
    static void Post(std::function<void()> fn);
    // Calls what was posted before the call, in order (main thread); returns how many ran.
    static int Drain();
    static int Pending();
    // Drops everything queued (the end of a run, after its last drain).
    static void Clear();
};

}  // namespace engine
