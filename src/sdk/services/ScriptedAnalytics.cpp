/*
 * Records what is sent to the analytics and attribution services so that a test can read it back
 * in call order. A dependency check does not answer by itself: its continuation is parked in
 * _check, under _mutex, until CompleteCheck takes it out and runs it.
 */
#include "sdk/services/ScriptedAnalytics.h"

#include <thread>
#include <utility>

namespace services {

void ScriptedAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    collectionEnabled = enabled;
}

void ScriptedAnalytics::LogEvent(const std::string& name, const StringPairs& parameters) {
    events.push_back({name, parameters});
}

void ScriptedAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    std::lock_guard lock(_mutex);
    _check = std::move(done);
}

void ScriptedAnalytics::SetCustomKey(const std::string& key, const std::string& value) {
    std::lock_guard lock(_mutex);
    customKeys.emplace_back(key, value);
}

void ScriptedAnalytics::SetLogLevel(AnalyticsLogLevel level) {
    std::lock_guard lock(_mutex);
    logLevel = level;
}

void ScriptedAnalytics::CompleteCheck(DependencyStatus status) {
    std::function<void(DependencyStatus)> done;
    {
        std::lock_guard lock(_mutex);
        // Taking the continuation out under the lock but running it after the lock is released
        // lets it call locking methods such as SetCustomKey without deadlock. It also leaves
        // _check empty, so a second CompleteCheck does nothing.
        done = std::exchange(_check, nullptr);
    }
    // The join keeps the local continuation, captured by reference, alive until the thread has
    // finished with it.
    if (done)
        std::thread([&done, status] { done(status); }).join();
}

bool ScriptedAnalytics::checkPending() const {
    std::lock_guard lock(_mutex);
    return static_cast<bool>(_check);
}

std::vector<std::string> ScriptedAnalytics::EventNames() const {
    std::vector<std::string> names;
    for (const RecordedEvent& e : events) names.push_back(e.name);
    return names;
}

std::vector<RecordedEvent> ScriptedAnalytics::Events(const std::string& name) const {
    std::vector<RecordedEvent> found;
    for (const RecordedEvent& e : events)
        if (e.name == name)
            found.push_back(e);
    return found;
}

void ScriptedAttribution::SendEvent(const std::string& name, const StringPairs& values) {
    events.push_back({name, values});
}

}  // namespace services
