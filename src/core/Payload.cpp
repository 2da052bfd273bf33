/*
 * Logs a payload mismatch as an error, giving the place, the wanted type and the type held, or
 * "nothing" when empty.
 */
#include "core/Payload.h"

#include <string>

#include "core/QLog.h"
#include "core/TypeName.h"

namespace QCore {

void Payload::LogMismatch(const std::any& data, const std::type_info& wanted,
                          std::string_view where) {
    const std::string got = data.has_value() ? DottedTypeName(data.type()) : "nothing";
    QLog::LogError("{0}: expected a payload of type {1}, got {2}", std::string(where),
                   DottedTypeName(wanted), got);
}

}  // namespace QCore
