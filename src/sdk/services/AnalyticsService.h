#pragma once
// The analytics service as the game reaches it: collection on/off, named events with string
// parameters, the start-up dependency check, crash-report custom keys and the log level. The
// dependency check completes on a background thread (its continuation must only record the
// outcome); every other call is made on the main thread.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace services {

// Parameters and dictionaries in the order they were given.
using StringPairs = std::vector<std::pair<std::string, std::string>>;

enum class DependencyStatus : int { Available = 0, UnavailableMissing = 1, UnavailableOther = 2 };
std::string ToString(DependencyStatus status);

enum class AnalyticsLogLevel : int { Verbose = 0, Debug = 1, Info = 2, Warning = 3, Error = 4 };

class AnalyticsService {
  public:
    // The service's predefined event of a signed-in session.
    static inline const std::string EventLogin = "login";

    virtual ~AnalyticsService() = default;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void LogEvent(const std::string& name, const StringPairs& parameters) = 0;
    // Checks what the service needs on the device; `done` runs once, on a background thread.
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) = 0;
    // A crash-report custom key (kept with every later crash report). Thread-safe.
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    // Thread-safe: the dependency check's continuation may set it.
    virtual void SetLogLevel(AnalyticsLogLevel level) = 0;
};

// The attribution service: named events with a string dictionary.
class AttributionService {
  public:
    virtual ~AttributionService() = default;
    virtual void SendEvent(const std::string& name, const StringPairs& values) = 0;
};

}  // namespace services
