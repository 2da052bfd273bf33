#pragma once
// The desktop analytics and attribution backends: every event, attribution event and
// crash-report custom key becomes one JSON line appended to analytics.jsonl in the data folder
// (engine::SettingsStore::I().DataDir()):
//
//   {"time":"2024-01-15T12:00:00Z","type":"event","name":"main_scene","params":{}}
//   {"time":"...","type":"attribution","name":"click_buy_result","values":{"productId":...}}
//   {"time":"...","type":"custom_key","key":"InitLoadingUI","value":"Step_003"}
//
// Events are dropped while collection is off. The dependency check answers Available once
// kCheckSeconds of the engine's frame time have passed (in an update of the frame loop), so a
// headless run of fast frames is ready after the same play as a paced one and records the same
// events.
#include <filesystem>
#include <mutex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "sdk/services/AnalyticsService.h"

namespace services {

class JsonlAnalytics : public AnalyticsService {
  public:
    static constexpr double kCheckSeconds = 0.25;
    static inline const std::string FileName = "analytics.jsonl";
    // The file the lines go to (in the current data folder).
    static std::filesystem::path FilePath();
    // Appends one line with "time" set first (thread-safe; errors are logged).
    static void Append(nlohmann::ordered_json line);

    ~JsonlAnalytics() override;

    void SetAnalyticsCollectionEnabled(bool enabled) override;
    void LogEvent(const std::string& name, const StringPairs& parameters) override;
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) override;
    void SetCustomKey(const std::string& key, const std::string& value) override;
    void SetLogLevel(AnalyticsLogLevel level) override;
    AnalyticsLogLevel logLevel() const;

  private:
    mutable std::mutex _mutex;
    bool _collect = true;
    AnalyticsLogLevel _level = AnalyticsLogLevel::Info;
    std::vector<int> _checks;  // the frame loop's hooks of the checks not answered yet
};

class JsonlAttribution : public AttributionService {
  public:
    void SendEvent(const std::string& name, const StringPairs& values) override;
};

}  // namespace services
