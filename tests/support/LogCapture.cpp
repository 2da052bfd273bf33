/*
 * Registers a listener with the engine log for the object's lifetime and stores each message under
 * a mutex, which the queries also take, so they can run while other threads log.
 */
#include "support/LogCapture.h"

namespace testsupport {

LogCapture::LogCapture() {
    _id = engine::Log::AddListener([this](engine::LogLevel level, const std::string& message) {
        std::lock_guard lock(_mutex);
        _messages.emplace_back(level, message);
    });
}

LogCapture::~LogCapture() {
    // The listener captured `this`, so it must be unregistered before the members are destroyed.
    engine::Log::RemoveListener(_id);
}

bool LogCapture::Contains(engine::LogLevel level, const std::string& text) const {
    std::lock_guard lock(_mutex);
    for (auto& [l, m] : _messages)
        if (l == level && m.find(text) != std::string::npos)
            return true;
    return false;
}

int LogCapture::Count(engine::LogLevel level) const {
    std::lock_guard lock(_mutex);
    int n = 0;
    for (auto& [l, m] : _messages) n += l == level;
    return n;
}

std::vector<std::pair<engine::LogLevel, std::string>> LogCapture::Messages() const {
    std::lock_guard lock(_mutex);
    return _messages;
}

}  // namespace testsupport
