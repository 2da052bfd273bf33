/*
 * Joins owner, kind and child name into one error line and logs it.
 */
#include "gui/ChildLookup.h"

#include "engine/Log.h"

namespace gui {

void LogMissingChild(const std::string& owner, const char* kind, const std::string& name) {
    engine::Log::Write(engine::LogLevel::Error,
                       "[" + owner + "] has no " + kind + " named:[" + name + "].");
}

}  // namespace gui
