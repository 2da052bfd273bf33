#pragma once
// The game's logger. Every message goes to one sink (LogDeal), which hands it to the engine's
// log (stderr and the log file). Formats use numbered placeholders: "{0} of {1}".
// Nothing in the game depends on a message.
#include <string>

#include "core/FormatArgs.h"

namespace QCore {

enum class QLogLevel : int { Log = 0, Warning = 1, Error = 2, Event = 3 };

class QLog {
  public:
    static void Log(const std::string& log) { LogDeal(QLogLevel::Log, log, {}); }
    template <class... Args>
    static void Log(const std::string& format, Args&&... args) {
        LogDeal(QLogLevel::Log, format, {FormatArg(args)...});
    }
    static void LogError(const std::string& log) { LogDeal(QLogLevel::Error, log, {}); }
    template <class... Args>
    static void LogError(const std::string& format, Args&&... args) {
        LogDeal(QLogLevel::Error, format, {FormatArg(args)...});
    }
    // The one sink. A format that does not match its arguments is written as it stands.
    static void LogDeal(QLogLevel level, const std::string& format, const FormatArgs& args);
};

}  // namespace QCore
