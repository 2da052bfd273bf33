#pragma once
// The game's logger. Every message goes to one sink (LogDeal), which hands it to the engine's
// log (stderr and the log file). Formats use numbered placeholders: "{0} of {1}".
// Nothing in the game depends on a message.
#include <fmt/args.h>
#include <fmt/format.h>

#include <string>

namespace QCore {

enum class QLogLevel : int { Log = 0, Warning = 1, Error = 2, Event = 3 };

class QLog {
  public:
    static void Log(const std::string& log) { LogDeal(QLogLevel::Log, log, {}); }
    template <class... Args>
    static void Log(const std::string& format, Args&&... args) {
        LogDeal(QLogLevel::Log, format, Pack(std::forward<Args>(args)...));
    }
    static void LogError(const std::string& log) { LogDeal(QLogLevel::Error, log, {}); }
    template <class... Args>
    static void LogError(const std::string& format, Args&&... args) {
        LogDeal(QLogLevel::Error, format, Pack(std::forward<Args>(args)...));
    }
    // The one sink. A format that does not match its arguments is written as it stands.
    static void LogDeal(QLogLevel level, const std::string& format,
                        const fmt::dynamic_format_arg_store<fmt::format_context>& args);

  private:
    template <class... Args>
    static fmt::dynamic_format_arg_store<fmt::format_context> Pack(Args&&... args) {
        fmt::dynamic_format_arg_store<fmt::format_context> store;
        (store.push_back(std::forward<Args>(args)), ...);
        return store;
    }
};

}  // namespace QCore
