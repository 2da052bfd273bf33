/*
 * Carries a player's progress between the stored settings and a JSON text. Export runs FromStore
 * and then ToText; import runs Parse and then Store. Parse finishes before ImportMain locks or
 * opens the data folder, so a rejected file changes nothing there. FromStore and Store work on the
 * process-wide SettingsStore, which must be open by then. The record is checked by sending it
 * through LocalUser and comparing what comes out with what went in. Failures travel as exceptions
 * up to the two command-line entries, which print the reason and return 1.
 */
#include "app/ProgressFile.h"
#include "BuildPaths.h"

#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/DateTime.h"
#include "core/LocalKey.h"
#include "core/QLocalization.h"
#include "data/LocalData.h"
#include "data/LocalUser.h"
#include "data/UnreadablePart.h"
#include "engine/DataDirLock.h"
#include "engine/Engine.h"
#include "engine/JsonDepth.h"
#include "engine/SettingsStore.h"
#include "puzzle/PlayerPictures.h"

using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// The language table whose columns are the languages a player can choose.
const char* const kLanguageTable = "language/Language";

const std::string& RecordKey() {
    static const std::string key = LocalKey::DATA_KEY + LocalData::DefaultAccount;
    return key;
}

// The record through the game's own reader and writer: the text the game would store. A part
// the reader could not read whole is `problem`'s business (the record keeps its defaults there).
std::string ReadRecord(const std::string& text,
                       const std::function<void(const UnreadablePart&)>& problem) {
    // LocalUser does both halves: its constructor reads the text and lists the parts it could not
    // read, and toJson writes the result. `problem` decides whether such a part is fatal, by
    // throwing or returning.
    try {
        LocalUser user(LocalData::DefaultAccount, text);
        for (const UnreadablePart& part : user.Unreadable) problem(part);
        return user.toJson();
    } catch (const ProgressFile::Error&) {
        // An Error thrown by `problem` passes unchanged; the next clause would catch it too and
        // wrap it as an unreadable record.
        throw;
    } catch (const std::exception& e) {
        throw ProgressFile::Error(std::string("the record is unreadable: ") + e.what());
    }
}

std::string Describe(const UnreadablePart& part) {
    return (part.part.empty() ? "" : part.part + ": ") + part.reason;
}

// Declared ahead because UnkeptExtra and Unkept call each other.
std::string Unkept(const json& given, const json& kept, const std::string& path);

// The component map is a JSON text inside the record; compared as the objects they hold.
std::string UnkeptExtra(const std::string& given, const json& kept, const std::string& path) {
    if (given.empty() || !kept.is_string())
        return "";
    // `path` is "Extra" here, so a difference inside the text is reported as, say,
    // "Extra.CompLevel".
    return Unkept(json::parse(given), json::parse(kept.get<std::string>()), path);
}

// Equal values, or the same time written for another time zone.
bool SameValue(const json& given, const json& kept) {
    // The JSON library compares numbers by value, so 50 and 50.0 already count as equal here.
    if (given == kept)
        return true;
    if (!given.is_string() || !kept.is_string())
        return false;
    auto a = QCore::DateTime::ParseIso8601(given.get<std::string>());
    auto b = QCore::DateTime::ParseIso8601(kept.get<std::string>());
    // Both must have parsed before they are compared, so two different texts that are no dates
    // stay unequal.
    return a && b && *a == *b;
}

// At the top level `path` is empty and the key stands alone; below it "A" and "B" give "A.B".
std::string Member(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

// Where the reader did not keep what the file gives: the path of the first member present in
// both `given` and `kept` whose values differ; "" when everything given was kept.
std::string Unkept(const json& given, const json& kept, const std::string& path) {
    if (given.is_object() && kept.is_object()) {
        for (const auto& [key, value] : kept.items()) {
            auto it = given.find(key);
            // A null in the file counts as not given, so the default the reader put there is no
            // difference.
            if (it == given.end() || it->is_null())
                continue;
            // Only the record's own "Extra" holds JSON as text. The test for an empty path leaves
            // a member of that name deeper down to the plain comparison.
            std::string at = key == "Extra" && path.empty() && it->is_string()
                                 ? UnkeptExtra(it->get<std::string>(), value, key)
                                 : Unkept(*it, value, Member(path, key));
            if (!at.empty())
                return at;
        }
        return "";
    }
    if (given.is_array() && kept.is_array()) {
        // With different lengths the elements no longer pair up, so the array itself is named
        // rather than one index.
        if (given.size() != kept.size())
            return path;
        for (std::size_t i = 0; i < given.size(); ++i) {
            std::string at = Unkept(given[i], kept[i], path + "[" + std::to_string(i) + "]");
            if (!at.empty())
                return at;
        }
        return "";
    }
    return SameValue(given, kept) ? "" : path;
}

// Three checks in turn: the reader must read every part, the file must have each top-level member
// the game writes, and the values found on both sides must agree. What is returned is the game's
// own text of the record, not the file's.
std::string CheckedRecord(const json& file) {
    auto it = file.find("record");
    if (it == file.end() || !it->is_object())
        throw ProgressFile::Error("\"record\" is missing or not an object");
    // Import is strict where FromStore only warns: the throw ends the read at the first part that
    // fails.
    std::string record = ReadRecord(it->dump(), [](const UnreadablePart& part) {
        throw ProgressFile::Error("the record does not read whole: " + Describe(part));
    });
    // Kept in the order the game writes, so of several missing members the first in that order is
    // named; plain json would sort them by name.
    const ordered_json written = ordered_json::parse(record);
    for (const auto& [key, value] : written.items())  // what the game always writes
        if (!it->contains(key))
            throw ProgressFile::Error("the record lacks \"" + key + "\"");
    std::string at = Unkept(*it, json::parse(record), "");
    if (!at.empty())
        throw ProgressFile::Error("the game does not keep the record's " + at + " as given");
    return record;
}

bool KnownLanguage(int id) {
    auto& localization = QCore::QLocalization::I();
    // ImportMain does not initialise localization, so the list may still be empty here and is
    // loaded on first need.
    if (localization.LangList.empty())
        localization.LoadLanguageAssert(kLanguageTable);
    for (const auto& info : localization.LangList)
        if (info.Id == id)
            return true;
    return false;
}

// An absent setting gives nullopt, which Store later takes as "leave the stored value alone"; a
// present but invalid one throws. The type is tested first, so true or 1.5 is refused without
// asking `valid`.
std::optional<int> Setting(const json& settings, const char* name, bool (*valid)(int)) {
    auto it = settings.find(name);
    if (it == settings.end())
        return std::nullopt;
    if (!it->is_number_integer() || !valid(it->get<int>()))
        throw ProgressFile::Error(std::string("setting \"") + name +
                                  "\" has no valid value: " + it->dump());
    return it->get<int>();
}

bool IsSwitch(int value) {
    return value == 0 || value == 1;
}

std::optional<int> Stored(const std::string& key) {
    auto& store = engine::SettingsStore::I();
    // hasKey tells a setting never made from a stored 0, which getInt with its default could not.
    return store.hasKey(key) ? std::optional<int>(store.getInt(key, 0)) : std::nullopt;
}

// The first free key of `base`, `base`-1, `base`-2, ...
std::string FreeKey(const std::string& base) {
    auto& store = engine::SettingsStore::I();
    std::string key = base;
    for (int n = 1; store.hasKey(key); ++n) key = base + "-" + std::to_string(n);
    return key;
}

std::filesystem::path DataDirOr(const std::filesystem::path& dataDir) {
    return dataDir.empty() ? engine::Engine::DefaultDataDir() : dataDir;
}

void OpenStore(const std::filesystem::path& dir) {
    if (!engine::SettingsStore::I().Open(dir))
        throw ProgressFile::Error("the stored settings in " + dir.string() + " cannot be opened");
}

std::string ReadFile(const std::filesystem::path& file) {
    std::error_code ec;
    // On Linux a stream can open a folder and fail only when read, so a folder is caught here with
    // a reason of its own. An error from this test itself is left to the open below.
    if (std::filesystem::is_directory(file, ec))
        throw ProgressFile::Error(file.string() + " is a folder, not a progress file");
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw ProgressFile::Error("cannot read " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

ProgressFile ProgressFile::FromStore() {
    ProgressFile progress;
    std::string stored = engine::SettingsStore::I().getString(RecordKey(), "");
    if (stored.empty())
        throw Error("no player record is stored yet");
    // The callback returns instead of throwing, so the export goes on and the player is told on
    // stderr which parts fell back to defaults.
    progress.record = ReadRecord(stored, [](const UnreadablePart& part) {
        std::cerr << "tessa: exported as the game reads it, with defaults where the stored "
                     "record does not read: "
                  << Describe(part) << '\n';
    });
    progress.language = Stored(LocalKey::LANGUAGE);
    progress.sound = Stored(LocalKey::SOUND);
    progress.music = Stored(LocalKey::MUSIC);
    try {
        progress.pictures = PlayerPictures::Export();
    } catch (const std::exception& e) {
        throw Error(std::string("the player's pictures cannot be read: ") + e.what());
    }
    return progress;
}

ProgressFile ProgressFile::Parse(const std::string& text) {
    // Runs on the raw text before anything is parsed: Unkept calls itself once per level of
    // nesting, so the depth has to be bounded first.
    if (auto tooDeep = engine::JsonDepth::Check(text))
        throw Error("not a progress file: " + *tooDeep);
    json file;
    try {
        file = json::parse(text);
    } catch (const json::exception& e) {  // a syntax error, or a number beyond double's range
        throw Error(std::string("not JSON: ") + e.what());
    }
    if (!file.is_object())
        throw Error("not a JSON object");
    auto format = file.find("format");
    if (format == file.end())
        throw Error("\"format\" is missing");
    // The value is cut to 40 characters, since a wrong "format" may be a long text or a whole
    // object.
    if (!format->is_number_integer())
        throw Error("\"format\" is " + format->dump().substr(0, 40) + ", not a whole number");
    if (*format != Format && *format != FormatBeforePictures)
        throw Error("format " + format->dump() + " is not one this version reads (" +
                    std::to_string(FormatBeforePictures) + " or " + std::to_string(Format) + ")");
    ProgressFile progress;
    progress.record = CheckedRecord(file);
    // A missing "settings" counts as an empty object and leaves all three settings unset; one that
    // is present but null is refused below.
    json settings = file.value("settings", json::object());
    if (!settings.is_object())
        throw Error("\"settings\" is not an object");
    progress.language = Setting(settings, "language", KnownLanguage);
    progress.sound = Setting(settings, "sound", IsSwitch);
    progress.music = Setting(settings, "music", IsSwitch);
    // In a format 1 file `pictures` stays unset, which Store reads as "do not touch the folder".
    // An empty array in a format 2 file is different: it is passed to Replace.
    if (*format == Format) {
        auto pictures = file.find("pictures");
        if (pictures == file.end())
            throw Error("\"pictures\" is missing");
        try {
            PlayerPictures::Validate(*pictures);
        } catch (const std::runtime_error& e) {
            throw Error(std::string("the pictures: ") + e.what());
        }
        progress.pictures = *pictures;
    }
    return progress;
}

// ordered_json keeps the order of insertion, so "format" and "version" head the file.
std::string ProgressFile::ToText() const {
    ordered_json settings = ordered_json::object();
    if (language)
        settings["language"] = *language;
    if (sound)
        settings["sound"] = *sound;
    if (music)
        settings["music"] = *music;
    ordered_json file;
    file["format"] = Format;
    file["version"] = TESSA_VERSION;
    // Parsed again so that the record is written as a nested object and not as one quoted string.
    file["record"] = ordered_json::parse(record);
    file["settings"] = settings;
    // The member is written even when `pictures` is unset, because Parse refuses a format 2 file
    // without it.
    file["pictures"] = pictures ? ordered_json(*pictures) : ordered_json::array();
    return file.dump(2) + "\n";
}

std::vector<std::string> ProgressFile::Store() const {
    auto& store = engine::SettingsStore::I();
    // Taken once, so the record's backup and the pictures' backup carry the same time.
    const std::string stamp = QCore::DateTime::Now().ToString("yyyyMMddHHmmss");
    std::vector<std::string> kept;
    // The pictures first: a failure there leaves the record as it was.
    std::string picturesBackup;
    if (pictures) {
        try {
            picturesBackup = PlayerPictures::Replace(*pictures, stamp);
        } catch (const std::runtime_error& e) {
            throw Error(std::string("the pictures cannot be stored: ") + e.what());
        }
    }
    std::string current = store.getString(RecordKey(), "");
    if (!current.empty()) {
        // The stamp counts whole seconds, so a second import within the same second finds the key
        // taken and gets "-1" added instead of overwriting the first backup.
        kept.push_back(FreeKey(RecordKey() + ".backup" + stamp));
        store.setString(kept.back(), current);
    }
    // Written after the old text has been copied to its backup key; `current` was read before
    // either change.
    store.setString(RecordKey(), record);
    if (language) {
        store.setInt(LocalKey::LANGUAGE, *language);
        store.setInt(QCore::QLocalization::ResetKey, 1);  // not the first launch any more
    }
    if (sound)
        store.setInt(LocalKey::SOUND, *sound);
    if (music)
        store.setInt(LocalKey::MUSIC, *music);
    if (!store.Flush())
        throw Error("the stored settings could not be written");
    if (!picturesBackup.empty())
        kept.push_back(picturesBackup);
    return kept;
}

int ProgressFile::ExportMain(const std::filesystem::path& dataDir,
                             const std::filesystem::path& file) {
    const std::filesystem::path dir = DataDirOr(dataDir);
    try {
        if (!std::filesystem::is_directory(dir))
            throw Error("no data folder " + dir.string());
        OpenStore(dir);
        // The whole text is built before the output is opened, since opening truncates: a record
        // that cannot be read leaves an existing file as it was.
        std::string text = FromStore().ToText();
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        // Flushed by hand so that a full disk shows up here; the stream's destructor would drop
        // the error silently.
        if (!(out << text) || !out.flush())
            throw Error("cannot write " + file.string());
        engine::SettingsStore::I().Close();
    } catch (const std::exception& e) {
        std::cerr << "tessa: cannot export the progress: " << e.what() << '\n';
        return 1;
    }
    std::cout << "progress of " << dir.string() << " exported to " << file.string() << '\n';
    return 0;
}

int ProgressFile::ImportMain(const std::filesystem::path& dataDir,
                             const std::filesystem::path& file) {
    const std::filesystem::path dir = DataDirOr(dataDir);
    std::vector<std::string> kept;
    try {
        ProgressFile progress = Parse(ReadFile(file));
        engine::DataDirLock lock;  // the running game would save its record over the import
        if (!lock.Take(dir))
            throw Error(lock.error());
        OpenStore(dir);
        kept = progress.Store();
        // `lock` stays in scope to the end of the try block, so the store is closed before it goes
        // away.
        engine::SettingsStore::I().Close();
    } catch (const std::exception& e) {
        std::cerr << "tessa: cannot import " << file.string() << ": " << e.what() << '\n';
        return 1;
    }
    std::cout << "progress imported from " << file.string() << " into " << dir.string() << '\n';
    for (const std::string& backup : kept)
        std::cout << "what it replaced is kept under " << backup << '\n';
    return 0;
}
