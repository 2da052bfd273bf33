#pragma once
// Starts a desktop program without a shell: the program is looked up on PATH and every
// argument reaches it as one argv entry, whatever characters it holds. The child is reaped by a
// detached waiter thread, so no zombie is left behind.
//
//   services::ProcessLauncher::Spawn("xdg-open", {url});
#include <string>
#include <vector>

namespace services {

class ProcessLauncher {
  public:
    // Returns the child's pid, or -1 (with a logged error) when it could not be started.
    static int Spawn(const std::string& program, const std::vector<std::string>& args);
    // Waits for a child started by Spawn to end and returns its exit status (-1 when unknown). Only
    // for callers that need the result (tests); gives up after 10 s.
    static int Wait(int pid);
};

}  // namespace services
