#pragma once
// Scriptable stand-ins for the analytics and attribution services (unit tests): they record
// every call; the dependency check waits until the test completes it, which it does on a
// background thread as the real service would.
//
//   auto& analytics = services::PlatformServices::Install<services::ScriptedAnalytics>();
//   analytics.CompleteCheck(services::DependencyStatus::Available);
//   EXPECT_EQ(analytics.EventNames(), (std::vector<std::string>{"login", "main_scene"}));
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "sdk/services/AnalyticsService.h"

namespace services {

struct RecordedEvent {
    std::string name;
    StringPairs parameters;
};

class ScriptedAnalytics : public AnalyticsService {
  public:
    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& name, const StringPairs& parameters) override;
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;
    void SetLogLevel(AnalyticsLogLevel level) override;

    // Runs the pending check's continuation on a background thread and waits for it.
    void CompleteCheck(DependencyStatus status);
    bool checkPending() const;

    std::vector<std::string> EventNames() const;
    // The events of that name, in order.
    std::vector<RecordedEvent> Events(const std::string& name) const;

    std::optional<bool> collectionEnabled;
    std::vector<RecordedEvent> events;
    StringPairs customKeys;
    std::optional<AnalyticsLogLevel> logLevel;

  private:
    mutable std::mutex _mutex;
    std::function<void(DependencyStatus)> _check;
};

class ScriptedAttribution : public AttributionService {
  public:
    void SendEvent(const std::string& name, const StringPairs& values) override;
    std::vector<RecordedEvent> events;
};

}  // namespace services
