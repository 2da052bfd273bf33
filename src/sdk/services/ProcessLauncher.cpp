/*
 * Starts a program with posix_spawnp and hands its pid to a detached thread that blocks in
 * waitpid. That thread files the exit status in a mutex-guarded map, where Wait polls for it by
 * pid. An Emscripten build logs an error and returns -1 instead.
 */
#include "sdk/services/ProcessLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "engine/Log.h"

extern char** environ;

namespace services {

namespace {

// Exit statuses of children reaped by their waiter, for Wait. Never destroyed: a waiter may still
// be in waitpid as the program exits, and must not then reach a destroyed map.
struct Reaped {
    std::mutex mutex;
    std::map<int, int> status;
};

// Built on first use; C++ runs a local static's initialiser once even when several waiter threads
// arrive together.
Reaped& R() {
    static auto* reaped = new Reaped;
    return *reaped;
}

#ifndef __EMSCRIPTEN__
void Reap(int pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return;
    std::lock_guard lock(R().mutex);
    // An exit code of 3 is stored as 3, while a child ended by a signal is stored as -1.
    R().status[pid] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
#endif

}  // namespace

int ProcessLauncher::Spawn(const std::string& program, const std::vector<std::string>& args) {
#ifdef __EMSCRIPTEN__
    (void)args;
    engine::Log::Write(engine::LogLevel::Error,
                       "cannot start " + program + ": a page starts no programs");
    return -1;
#else
    std::vector<std::string> argvText{program};
    argvText.insert(argvText.end(), args.begin(), args.end());
    // These pointers lead into argvText's strings, so argvText must be complete before they are
    // taken and must stay unchanged until the spawn call.
    std::vector<char*> argv;
    for (std::string& a : argvText) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int err = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        engine::Log::Write(engine::LogLevel::Error,
                           "cannot start " + program + ": " + std::strerror(err));
        return -1;
    }
    std::thread(Reap, pid).detach();
    return pid;
#endif
}

int ProcessLauncher::Wait(int pid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
        {
            std::lock_guard lock(R().mutex);
            auto it = R().status.find(pid);
            if (it != R().status.end()) {
                const int status = it->second;
                // Taking the entry out means a status is handed over once; a second Wait for the
                // same pid finds nothing and runs to the deadline.
                R().status.erase(it);
                return status;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
}

}  // namespace services
