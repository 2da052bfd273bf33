// The stored player record: whatever it reads as, writing it and reading that back gives the
// same text, so a save never drifts from what was loaded. An input whose first byte is 0x80 or
// above is first stored as a settings row of another program's making, read back through the
// stored settings: its low bits pick the kind column ("string", "int", "float", an unknown one)
// and whether the rest is stored as text or as a number.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>

#include "core/LocalKey.h"
#include "data/LocalUser.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "support/SettingsDb.h"

namespace {

std::string theDir;

const std::string& RecordKey() {
    static const std::string key = LocalKey::DATA_KEY + "TessaAccount";
    return key;
}

// The text the game would read under the record's key from a row as `mode` describes.
std::string ThroughTheStore(std::uint8_t mode, const std::string& value) {
    static const char* const kinds[] = {"string", "int", "float", "kind?"};
    auto& store = engine::SettingsStore::I();
    store.Close();
    {
        testsupport::SettingsDb db(theDir);
        if (mode & 4)
            db.WriteRow(RecordKey(), kinds[mode & 3], std::atoi(value.c_str()));
        else
            db.WriteRow(RecordKey(), kinds[mode & 3], value);
    }
    if (!store.Open(theDir))
        std::abort();
    std::string text = store.getString(RecordKey(), "");
    return text.empty() ? store.getAsText(RecordKey()).value_or("") : text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    char dir[] = "/dev/shm/tessa-fuzz-record-XXXXXX";
    if (!mkdtemp(dir))
        std::abort();
    theDir = dir;
    auto& store = engine::SettingsStore::I();  // made before the clean-up below is registered
    std::atexit([] {
        engine::SettingsStore::I().Close();
        std::error_code ignored;
        std::filesystem::remove_all(theDir, ignored);
    });
    return store.Open(theDir) ? 0 : 1;  // creates the database
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(bytes), size);
    if (size > 0 && bytes[0] >= 0x80)
        text = ThroughTheStore(bytes[0], text.substr(1));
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
