// The language table and its texts: the input is a table (and, after a NUL byte, a
// device-language file); every key is then looked up in every column and filled with arguments.
#include <cstdint>
#include <string>

#include "core/QLocalization.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(bytes), size);
    const std::size_t nul = input.find('\0');
    auto& loc = QCore::QLocalization::I();
    loc.LangList.clear();
    loc.languageItems.clear();
    loc.languageKV.clear();
    loc.ParseLanguageTable(input.substr(0, nul));
    if (nul != std::string::npos)
        loc.ParseLocalLanguage(input.substr(nul + 1));
    for (int language = -1; language <= static_cast<int>(loc.LangList.size()) + 1; ++language) {
        loc.CurrentLanguageId = language;
        for (const auto& [key, row] : loc.languageItems) {
            loc.Local(key);
            loc.Local(key, 7);
            loc.Local(key, "Kite", -2.5, 1234567890123LL, 'x', true);
        }
    }
    return 0;
}
