#pragma once
// Threads carry a name (visible in debuggers and top), set with pthread_setname_np.
#include <functional>
#include <string>
#include <thread>

namespace engine {

// Starts `fn` on a new thread named `name` (at most 15 characters are kept).
std::thread StartNamedThread(const std::string& name, std::function<void()> fn);
// The current thread's name.
std::string CurrentThreadName();

}  // namespace engine
