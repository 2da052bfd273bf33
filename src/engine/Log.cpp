/*
 * Sends each message to stderr, the open log file and the listeners, all from one shared state.
 * `mutex` guards the settings, the file and the listener map; `calling` spans a whole write, so
 * threads reach the listeners one at a time. Where both are needed, `calling` is taken first,
 * which keeps a write and a removal from deadlocking.
 */
#include "engine/Log.h"

#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <vector>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    // Held while listeners run, so that RemoveListener returns only once its listener is done;
    // recursive because a listener may log in turn.
    std::recursive_mutex calling;
    bool quiet = false;
    std::ofstream file;
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Log:
            return "[log] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
        case LogLevel::Event:
            return "[event] ";
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, const std::string& message) {
    auto& s = State();
    std::lock_guard calling(s.calling);
    std::vector<Listener> listeners;
    {
        std::lock_guard lock(s.mutex);
        if (!s.quiet)
            std::cerr << Prefix(level) << message << '\n';
        if (s.file.is_open())
            s.file << Prefix(level) << message << std::endl;
        // Copies let the listeners run without `mutex`, which is not recursive: one that logs or
        // adds a listener would otherwise lock it twice.
        for (auto& [id, l] : s.listeners) listeners.push_back(l);
    }
    for (auto& l : listeners) l(level, message);
}

void Log::SetQuiet(bool quiet) {
    std::lock_guard lock(State().mutex);
    State().quiet = quiet;
}

bool Log::SetFile(const std::filesystem::path& file) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // An open stream refuses a second open, so the old file is closed first.
    s.file.close();
    if (file.empty())
        return true;
    s.file.open(file, std::ios::app);
    // Goes straight to stderr, since Write would lock `mutex` again.
    if (!s.file.is_open())
        std::cerr << Prefix(LogLevel::Error) << "cannot open log file " << file << '\n';
    return s.file.is_open();
}

int Log::AddListener(Listener listener) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.listeners[s.nextId] = std::move(listener);
    return s.nextId++;
}

void Log::RemoveListener(int id) {
    std::lock_guard calling(State().calling);
    std::lock_guard lock(State().mutex);
    State().listeners.erase(id);
}

}  // namespace engine
