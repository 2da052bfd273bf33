/*
 * Writes analytics and attribution records as JSON lines to one shared file. Events, attribution
 * and custom keys all meet in a static append that stamps the time, serializes and writes under a
 * file-wide lock. The dependency check is a frame-loop hook that waits for its due time, removes
 * itself and then answers. Hooks that have not answered yet are tracked so that the destructor can
 * withdraw them.
 */
#include "sdk/services/JsonlAnalytics.h"

#include <nlohmann/json.hpp>

#include <ctime>
#include <fstream>
#include <memory>

#include "engine/Clock.h"
#include "engine/Due.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"

namespace services {

namespace {

// Shared by the whole process, since both backends append to the same file. The member _mutex
// guards only the settings of one JsonlAnalytics.
std::mutex g_fileMutex;

// Starting from an explicit object makes an empty list print as {} instead of null. A repeated key
// keeps its first position and takes the last value.
nlohmann::ordered_json ToObject(const StringPairs& pairs) {
    nlohmann::ordered_json obj = nlohmann::ordered_json::object();
    for (const auto& [key, value] : pairs) obj[key] = value;
    return obj;
}

}  // namespace

std::string ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailableOther:
            return "UnavailableOther";
    }
    return "Unknown";
}

std::filesystem::path JsonlAnalytics::FilePath() {
    return engine::SettingsStore::I().DataDir() / FileName;
}

void JsonlAnalytics::Append(nlohmann::ordered_json line) {
    nlohmann::ordered_json out;
    out["time"] = engine::Clock::UtcText();
    // The ordered object keeps insertion order, so adding the caller's members after "time" leaves
    // the time in front.
    out.update(line);
    // Indent -1 keeps the record on one line, with newlines inside values escaped. The replace
    // handler swaps invalid UTF-8 for a replacement character, where the default would throw.
    const std::string text = out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Declared before the stream, so the stream is flushed and closed before the lock is released
    // and lines from two threads do not mix.
    std::lock_guard lock(g_fileMutex);
    const std::filesystem::path path = FilePath();
    std::ofstream file(path, std::ios::app);
    if (!file) {
        engine::Log::Write(engine::LogLevel::Error, "analytics: cannot append to " + path.string());
        return;
    }
    file << text << '\n';
}

JsonlAnalytics::~JsonlAnalytics() {
    // The hooks capture this, so any still waiting must go before the object does. Once the engine
    // is no longer initialized there is nothing to remove them from.
    if (engine::Engine::I().IsInitialized())
        for (int hook : _checks) engine::Engine::I().RemoveHook(hook);
}

void JsonlAnalytics::SetAnalyticsCollectionEnabled(bool enabled) {
    std::lock_guard lock(_mutex);
    _collect = enabled;
}

void JsonlAnalytics::LogEvent(const std::string& name, const StringPairs& parameters) {
    {
        // Held only to read the flag; the slower file write happens after it is released.
        std::lock_guard lock(_mutex);
        if (!_collect)
            return;
    }
    Append({{"type", "event"}, {"name", name}, {"params", ToObject(parameters)}});
}

void JsonlAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    const float due = engine::Time::time() + static_cast<float>(kCheckSeconds);
    // The hook needs its own id to remove itself, but AddHook returns the id only after the
    // closure is built. The shared int is filled in afterwards and read when the hook runs.
    auto id = std::make_shared<int>(-1);
    *id = engine::Engine::I().AddHook(
        engine::Engine::Stage::Update,
        [this, due, id, done = std::move(done)] {
            if (engine::Time::time() < due) {
                engine::Due::In(due - engine::Time::time());
                return;
            }
            // The hook is removed and forgotten before done runs, so the answer comes once and the
            // destructor does not remove the same id again.
            engine::Engine::I().RemoveHook(*id);
            std::erase(_checks, *id);
            done(DependencyStatus::Available);
        },
        true);
    _checks.push_back(*id);
}

// Collection being off does not stop custom keys: only LogEvent looks at that flag.
void JsonlAnalytics::SetCustomKey(const std::string& key, const std::string& value) {
    Append({{"type", "custom_key"}, {"key", key}, {"value", value}});
}

void JsonlAnalytics::SetLogLevel(AnalyticsLogLevel level) {
    std::lock_guard lock(_mutex);
    _level = level;
}

AnalyticsLogLevel JsonlAnalytics::logLevel() const {
    std::lock_guard lock(_mutex);
    return _level;
}

void JsonlAttribution::SendEvent(const std::string& name, const StringPairs& values) {
    JsonlAnalytics::Append({{"type", "attribution"}, {"name", name}, {"values", ToObject(values)}});
}

}  // namespace services
