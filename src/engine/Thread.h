#pragma once
// Threads carry a name (visible in debuggers and top), set with pthread_setname_np.
//
//   _worker = engine::StartOwnedThread("level pictures", [this](engine::stop_token stop) {
//       while (!stop.stop_requested()) ...;
//   });   // the owner's jthread asks the work to stop and joins it as the owner goes
#include <functional>
#include <string>
#include <thread>

#include "engine/Jthread.h"

namespace engine {

// Starts `fn` on a new thread named `name` (at most 15 characters are kept).
std::thread StartNamedThread(const std::string& name, std::function<void()> fn);
// The same with an owner: the returned jthread hands `fn` its stop token, and destroying it asks
// the work to stop and joins it.
jthread StartOwnedThread(const std::string& name, std::function<void(stop_token)> fn);
// The current thread's name.
std::string CurrentThreadName();

}  // namespace engine
