#pragma once
// One language of the language table: its column number (from 1), its description from the
// table's first line and its own name from the second ("" when that line is shorter).
#include <string>

namespace QCore {

struct QLanguageInfo {
    int Id = 0;
    std::string Desc;
    std::string LanguageName;
};

}  // namespace QCore
