#pragma once
// A resource file kept as its raw contents (text, or bytes of any format the resource manager
// does not read into a richer asset).
#include <string>

struct TextAsset {
    std::string name;  // resource path
    std::string text;
};
