/*
 * Demangles a type's name and rewrites each scope separator as a dot; when demangling fails, the
 * raw name goes through the same loop.
 */
#include "core/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace QCore {

std::string DottedTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    const std::string full = status == 0 && demangled ? demangled.get() : type.name();
    std::string dotted;
    for (std::size_t i = 0; i < full.size(); ++i) {
        const bool scope = full.compare(i, 2, "::") == 0;
        dotted += scope ? '.' : full[i];
        // Skips the second colon: "gui::Text" becomes "gui.Text".
        i += scope;
    }
    return dotted;
}

}  // namespace QCore
