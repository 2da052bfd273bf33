/*
 * Turns a tab-separated table into texts by key and decides which of its languages is shown. Init
 * runs in a fixed order: the storage key comes first because the saved choice is read and written
 * under it, then the table, then the device-code map, and last the choice itself, since
 * SetLanguage accepts only ids already in LangList. A language id is also the column index into
 * each row, so GetString can index a row with CurrentLanguageId directly. Load failures are logged
 * and leave empty containers, after which lookups return the key.
 */
#include "core/QLocalization.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <set>

#include <nlohmann/json.hpp>

#include "core/QLog.h"
#include "core/QStorage.h"
#include "engine/Device.h"
#include "engine/JsonDepth.h"
#include "engine/Resources.h"

namespace QCore {

namespace {

// The engine's device-language enumeration, by code.
constexpr std::array<const char*, 43> kLanguageNames = {"Afrikaans",
                                                        "Arabic",
                                                        "Basque",
                                                        "Belarusian",
                                                        "Bulgarian",
                                                        "Catalan",
                                                        "Chinese",
                                                        "Czech",
                                                        "Danish",
                                                        "Dutch",
                                                        "English",
                                                        "Estonian",
                                                        "Faroese",
                                                        "Finnish",
                                                        "French",
                                                        "German",
                                                        "Greek",
                                                        "Hebrew",
                                                        "Hungarian",
                                                        "Icelandic",
                                                        "Indonesian",
                                                        "Italian",
                                                        "Japanese",
                                                        "Korean",
                                                        "Latvian",
                                                        "Lithuanian",
                                                        "Norwegian",
                                                        "Polish",
                                                        "Portuguese",
                                                        "Romanian",
                                                        "Russian",
                                                        "SerboCroatian",
                                                        "Slovak",
                                                        "Slovenian",
                                                        "Spanish",
                                                        "Swedish",
                                                        "Thai",
                                                        "Turkish",
                                                        "Ukrainian",
                                                        "Vietnamese",
                                                        "ChineseSimplified",
                                                        "ChineseTraditional",
                                                        "Unknown"};
// Must equal the position of "Unknown" in the array above. The case numbers in MatchSystemLanguage
// are positions too, so inserting or moving a name changes which language they select.
constexpr int kUnknownLanguage = 42;

// Keeps empty parts, so "a\t\tb" gives "a", "", "b" and later columns keep their numbers. Empty
// text gives one empty part, which lets callers read element 0 without a check.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(sep, start);
        if (end == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string Trim(const std::string& s) {
    const char* ws = " \t\r\n\v\f";
    std::size_t b = s.find_first_not_of(ws);
    if (b == std::string::npos)
        return "";
    return s.substr(b, s.find_last_not_of(ws) - b + 1);
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (std::size_t pos = s.find(from); pos != std::string::npos;
         pos = s.find(from, pos + to.size()))
        s.replace(pos, from.size(), to);
}

int ToInt(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Requires the whole text to be one number: "12x" stops early and " 12" or "" fails at once. A
    // value outside the range of int is reported through ec.
    if (ec != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("'" + text + "' is not an integer");
    return value;
}

// A device-language code written as a number or as text holding a number.
int ToCode(const nlohmann::ordered_json& v) {
    if (v.is_number_integer())
        return v.get<int>();
    if (v.is_string())
        return ToInt(v.get<std::string>());
    throw std::invalid_argument("a device-language code is neither a number nor a text");
}

// Whether every placeholder of `text` is "{N}" or "{N:options}" with short format options
// whose numbers (width, precision) have at most three digits; "{{" and "}}" are literal braces.
// This keeps a bad text from nesting fields or asking the formatter for a width of gigabytes.
bool PlainPlaceholders(const std::string& text) {
    constexpr std::size_t kMaxIndexDigits = 2, kMaxOptions = 8, kMaxNumberDigits = 3;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '}') {
            // A closing brace that ends a field never gets here, because the field scan below
            // steps over it; one found here must be half of "}}".
            if (i + 1 >= text.size() || text[i + 1] != '}')
                return false;
            ++i;
            continue;
        }
        if (text[i] != '{')
            continue;
        if (i + 1 < text.size() && text[i + 1] == '{') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < text.size() && digit(text[j])) ++j;
        // Rejects "{}" and "{name}", where no digit follows the brace, and "{123}", which has
        // three.
        if (j == i + 1 || j - (i + 1) > kMaxIndexDigits)
            return false;
        if (j < text.size() && text[j] == ':') {
            std::size_t optionsStart = ++j, run = 0;
            for (; j < text.size() && text[j] != '}'; ++j) {
                // The ninth option character fails here. In "{0:>3}" the options are ">" and "3",
                // and the scan ends at the brace.
                if (text[j] == '{' || j - optionsStart >= kMaxOptions)
                    return false;
                // Counts consecutive digits and restarts at any other character, so "10.3" has
                // runs of two and one, while "1000" fails on its fourth digit.
                run = digit(text[j]) ? run + 1 : 0;
                if (run > kMaxNumberDigits)
                    return false;
            }
        }
        if (j >= text.size() || text[j] != '}')
            return false;
        // Leaves i on the closing brace for the loop to step past; otherwise that brace would be
        // judged as a lone one.
        i = j;
    }
    return true;
}

}  // namespace

int QLocalization::LanguageCode(const std::string& engineName) {
    for (std::size_t i = 0; i < kLanguageNames.size(); ++i)
        if (engineName == kLanguageNames[i])
            return static_cast<int>(i);
    return kUnknownLanguage;
}

std::string QLocalization::LanguageCodeName(int code) {
    if (code < 0 || code >= static_cast<int>(kLanguageNames.size()))
        return kLanguageNames[kUnknownLanguage];
    return kLanguageNames[code];
}

int QLocalization::DeviceLanguage() {
    return LanguageCode(engine::Device::systemLanguage());
}

void QLocalization::Init(const std::string& cfgPath, const std::string& kvPath,
                         const std::string& key, int language) {
    StorageKey = key;
    LoadLanguageAssert(cfgPath);
    LoadLocalLanguage(kvPath);
    SetLanguage(GetCurrentLanguage(language));
}

void QLocalization::LoadLanguageAssert(const std::string& fileName) {
    // Cleared before reading, so a failed reload leaves no texts of the previous table behind.
    LangList.clear();
    languageItems.clear();
    auto text = engine::Resources::LoadText(fileName);
    if (!text) {
        QLog::LogError("language table {0} not found or unreadable", fileName);
        return;
    }
    ParseLanguageTable(*text);
    if (LangList.empty())
        QLog::LogError("language table {0} holds no languages: texts show as their keys", fileName);
}

// Appends to LangList and overwrites rows in languageItems without clearing either;
// LoadLanguageAssert does that beforehand.
void QLocalization::ParseLanguageTable(const std::string& text) {
    std::vector<std::string> lines = Split(text, '\n');
    if (lines.size() < 3)
        return;
    // Drops the carriage return of Windows line endings before splitting, or it would stick to the
    // last column of each line.
    for (auto& line : lines)
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
    std::vector<std::string> descs = Split(lines[0], '\t');
    std::vector<std::string> names = Split(lines[1], '\t');
    // Stopping at the first empty description keeps the ids consecutive from 1 and equal to their
    // columns.
    for (std::size_t j = 1; j < descs.size() && !descs[j].empty(); ++j)
        LangList.push_back({static_cast<int>(j), descs[j], j < names.size() ? names[j] : ""});
    for (std::size_t i = 2; i < lines.size(); ++i) {
        std::vector<std::string> cols = Split(lines[i], '\t');
        if (cols[0].empty())
            continue;
        for (std::size_t j = 1; j < cols.size(); ++j) ReplaceAll(cols[j], "<br/>", "\n");
        // Only the map key is trimmed. The row keeps column 0 as written, so text columns stay at
        // their language ids. A repeated key takes the later row.
        std::string key = Trim(cols[0]);
        languageItems[key] = std::move(cols);
    }
}

void QLocalization::LoadLocalLanguage(const std::string& path) {
    languageKV.clear();
    auto text = engine::Resources::LoadText(path);
    if (!text) {
        QLog::LogError("device-language file {0} not found", path);
        return;
    }
    ParseLocalLanguage(*text);
}

void QLocalization::ParseLocalLanguage(const std::string& text) {
    using nlohmann::ordered_json;
    std::set<std::string> seen;
    // A repeated language id keeps its first entry.
    auto firstWins = [&](int depth, ordered_json::parse_event_t event, ordered_json& parsed) {
        // Keys of the outer object arrive at depth 1. For an id seen before, insert reports false,
        // and that answer makes the parser drop the entry.
        if (depth == 1 && event == ordered_json::parse_event_t::key)
            return seen.insert(parsed.get<std::string>()).second;
        return true;
    };
    try {
        // Runs before the parse, so text nested too deeply never reaches the parser.
        if (auto tooDeep = engine::JsonDepth::Check(text))
            throw std::invalid_argument(*tooDeep);
        ordered_json obj = ordered_json::parse(text, firstWins);
        if (!obj.is_object())
            throw std::invalid_argument("not a JSON object");
        for (const auto& [id, codes] : obj.items()) {
            std::vector<int> list;
            // A bare value iterates as a single element, so 6 reads the same as [6].
            for (const auto& c : codes) list.push_back(ToCode(c));
            languageKV.emplace_back(ToInt(id), std::move(list));
        }
    } catch (const std::exception& e) {
        QLog::LogError("device-language file unreadable: {0}", e.what());
        // One bad id or code discards the entries gathered before it as well, so LanguageOfDevice
        // then uses the fixed mapping alone.
        languageKV.clear();
    }
}

int QLocalization::GetCurrentLanguage(int language) {
    QStorage& storage = QStorage::I();
    if (storage.getInt(ResetKey, 0) <= 0) {
        // Set at once, so the device-code map is consulted by a single call; later calls go by the
        // stored id.
        storage.setInt(ResetKey, 1);
        QLog::Log("首次启动获取设备系统语言：" + LanguageCodeName(language) + " 枚举：" +
                  std::to_string(language));
        return LanguageOfDevice(language);
    }
    // Zero means that no choice was saved, as happens when the first id was not in LangList and
    // SetLanguage stored nothing. The fixed mapping then decides, without languageKV.
    int stored = storage.getInt(StorageKey, 0);
    return stored > 0 ? stored : MatchSystemLanguage(language);
}

int QLocalization::LanguageOfDevice(int language) const {
    // Entries are tried in file order, so a code listed under two ids picks the earlier one.
    for (const auto& [id, codes] : languageKV)
        if (std::find(codes.begin(), codes.end(), language) != codes.end())
            return id;
    return MatchSystemLanguage(language);
}

// Maps a device code to a table column, for example 6 and 40 both to 2. Other codes, including 10
// for English and 42 for Unknown, give 1. Whether the table has that column is checked later by
// SetLanguage.
int QLocalization::MatchSystemLanguage(int language) {
    switch (language) {
        case 6:   // Chinese
        case 40:  // ChineseSimplified
            return 2;
        case 41:
            return 3;  // ChineseTraditional
        case 22:
            return 4;  // Japanese
        case 34:
            return 5;  // Spanish
        case 28:
            return 6;  // Portuguese
        case 14:
            return 7;  // French
        case 15:
            return 8;  // German
        case 30:
            return 9;  // Russian
        case 20:
            return 10;  // Indonesian
        case 39:
            return 11;  // Vietnamese
        case 21:
            return 12;  // Italian
        case 23:
            return 13;  // Korean
        default:
            return 1;
    }
}

void QLocalization::SetLanguage(int id) {
    for (const QLanguageInfo& info : LangList) {
        if (info.Id == id) {
            CurrentLanguageId = id;
            QStorage::I().setInt(StorageKey, id);
            return;
        }
    }
}

std::string QLocalization::GetString(const std::string& message) const {
    if (message.empty())
        return "";
    auto it = languageItems.find(message);
    // A row holding just its key has no text to offer and counts as missing.
    if (it == languageItems.end() || it->second.size() < 2)
        return message;
    const std::vector<std::string>& row = it->second;
    // A row shorter than the current id falls back to the first language: with id 5 and four
    // columns, column 1 is read. An empty cell inside the row is returned empty, without fallback.
    if (CurrentLanguageId < 0 || static_cast<std::size_t>(CurrentLanguageId) >= row.size())
        return row[1];
    // Id 0, the value before a language is accepted, reads column 0, which is the key as the table
    // spells it.
    return row[CurrentLanguageId];
}

std::string QLocalization::Format(const std::string& key, const std::string& text,
                                  const FormatArgs& args) {
    if (!PlainPlaceholders(text)) {
        // The braces are doubled because this message is itself a format; they print as single
        // ones.
        QLog::LogError("text of key '{0}' has a placeholder other than {{N}}: left unfilled", key);
        return text;
    }
    try {
        return FormatWith(text, args);
    } catch (const std::runtime_error& e) {
        QLog::LogError("text of key '{0}' does not fit its arguments: {1}", key, e.what());
        return text;
    }
}

}  // namespace QCore
