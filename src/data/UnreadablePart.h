#pragma once
// A part of the stored player record that could not be read whole: the whole record (part "")
// or one component (part = its CompName), its original text and why. LocalData keeps the text
// under a backup key before the next write replaces it.
#include <string>

struct UnreadablePart {
    std::string part;
    std::string text;
    std::string reason;
};
