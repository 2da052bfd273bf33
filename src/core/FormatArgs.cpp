/*
 * Copies each argument's held value, in order, into a {fmt} store and formats with it;
 * fmt::format_error is a std::runtime_error.
 */
#include "core/FormatArgs.h"

#include <fmt/args.h>
#include <fmt/format.h>

namespace QCore {

std::string FormatWith(const std::string& format, const FormatArgs& args) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const FormatArg& arg : args)
        std::visit([&store](const auto& v) { store.push_back(v); }, arg.value());
    return fmt::vformat(format, store);
}

}  // namespace QCore
