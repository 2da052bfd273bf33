#include "core/QLog.h"

#include <stdexcept>

#include "engine/Log.h"

namespace QCore {

namespace {

// The message of a format and its arguments; a format that does not fit them is kept as is.
std::string Compose(const std::string& format, const FormatArgs& args) {
    if (args.empty())
        return format;
    try {
        return FormatWith(format, args);
    } catch (const std::runtime_error&) {
        return format;
    }
}

}  // namespace

void QLog::LogDeal(QLogLevel level, const std::string& format, const FormatArgs& args) {
    engine::Log::Write(static_cast<engine::LogLevel>(level), Compose(format, args));
}

}  // namespace QCore
