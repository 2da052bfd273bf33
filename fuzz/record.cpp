// The stored player record: whatever it reads as, writing it and reading that back gives the
// same text, so a save never drifts from what was loaded.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "data/LocalUser.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    if (text.empty())
        return 0;  // a new record, stamped with the time
    std::string saved;
    try {
        LocalUser loaded("TessaAccount", text);
        saved = loaded.toJson();
    } catch (const std::exception&) {
        return 0;  // not a JSON object: the game starts a new record
    }
    LocalUser reloaded("TessaAccount", saved);
    if (!reloaded.Unreadable.empty() || reloaded.toJson() != saved) {
        std::fprintf(stderr, "saved record does not read back the same:\n%s\n", saved.c_str());
        std::abort();
    }
    return 0;
}
