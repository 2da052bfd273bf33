#include "core/QLog.h"

#include "engine/Log.h"

namespace QCore {

namespace {

// The message of a format and its arguments; a format that does not fit them is kept as is.
std::string Compose(const std::string& format,
                    const fmt::dynamic_format_arg_store<fmt::format_context>& args) {
    const fmt::format_args view(args);
    if (!view.get(0))
        return format;
    try {
        return fmt::vformat(format, view);
    } catch (const fmt::format_error&) {
        return format;
    }
}

}  // namespace

void QLog::LogDeal(QLogLevel level, const std::string& format,
                   const fmt::dynamic_format_arg_store<fmt::format_context>& args) {
    engine::Log::Write(static_cast<engine::LogLevel>(level), Compose(format, args));
}

}  // namespace QCore
