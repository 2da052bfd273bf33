/*
 * Counts open brackets outside strings in one pass, without recursion, so the check itself cannot
 * overflow the stack.
 */
#include "engine/JsonDepth.h"

namespace engine {

std::optional<std::string> JsonDepth::Check(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;  // the escaped character cannot end the string
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // A text of 101 opening brackets fails at byte 100, where depth reaches 101; exactly
            // 100 pass.
            if (++depth > kMax)
                return "nested deeper than " + std::to_string(kMax) + " levels (at byte " +
                       std::to_string(i) + ")";
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::nullopt;
}

}  // namespace engine
