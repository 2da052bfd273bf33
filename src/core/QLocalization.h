#pragma once
// Texts by key in the current language.
//
//   QCore::QLocalization::I().Init("language/Language", "language/languageKV",
//                                  LocalKey::LANGUAGE, QLocalization::DeviceLanguage());
//   QCore::QLocalization::I().Local("09_common_pop07", days);   // "{0}" filled from the args
//
// The language table is a tab-separated text: line 1 holds the language descriptions (column 0
// ignored, the list ends at the first empty column), line 2 their names, every further line a
// key in column 0 and its text per language; "<br/>" reads as a line feed. The device-language
// file is a JSON object from language id to the engine's device-language codes that pick it on
// the first launch. Later launches use the stored choice. A missing key reads as the key
// itself; an empty key as "". Posting "LanguageChange" after SetLanguage is the caller's job.

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/FormatArgs.h"
#include "core/QLanguageInfo.h"
#include "core/QSingleton.h"

namespace QCore {

class QLocalization : public QSingleton<QLocalization> {
  public:
    static inline const std::string ResetKey = "lang_reset_key";  // first-launch flag

    // The engine's device-language codes (Afrikaans 0 ... ChineseTraditional 41, Unknown 42).
    static int LanguageCode(const std::string& engineName);
    static std::string LanguageCodeName(int code);
    // The code of the device's language (engine::Device::systemLanguage()).
    static int DeviceLanguage();

    using NoneMonoScript::Init;  // the singleton's creation step
    void Init(const std::string& cfgPath, const std::string& kvPath, const std::string& key,
              int language);
    void LoadLanguageAssert(const std::string& fileName);
    void LoadLocalLanguage(const std::string& path);
    // The parsing steps of the two loaders, on texts already read.
    void ParseLanguageTable(const std::string& text);
    void ParseLocalLanguage(const std::string& text);

    int GetCurrentLanguage(int language);
    // The language a device language picks on the first start: the device-language file's,
    // else the fixed mapping.
    int LanguageOfDevice(int language) const;
    static int MatchSystemLanguage(int language);
    // Makes `id` current and stores it when it is a loaded language; otherwise nothing.
    void SetLanguage(int id);

    std::string GetString(const std::string& message) const;
    // Placeholders are "{0}", "{1}" ... optionally with short format options ("{0:>3}");
    // a text with any other placeholder is logged under its key and returned unfilled.
    template <class... Args>
    std::string GetString(const std::string& format, Args&&... args) const {
        if constexpr (sizeof...(Args) == 0) {
            return GetString(format);
        } else {
            return Format(format, GetString(format), {FormatArg(args)...});
        }
    }
    std::string Local(const std::string& message) const { return GetString(message); }
    template <class... Args>
    std::string Local(const std::string& format, Args&&... args) const {
        return GetString(format, std::forward<Args>(args)...);
    }

    std::string StorageKey;
    int CurrentLanguageId = 0;
    std::vector<QLanguageInfo> LangList;
    std::unordered_map<std::string, std::vector<std::string>> languageItems;
    std::vector<std::pair<int, std::vector<int>>> languageKV;  // in file order

  private:
    friend class QSingleton<QLocalization>;
    QLocalization() = default;
    // A text whose placeholders are not plain or do not match the arguments is logged under
    // `key` and returned unfilled.
    static std::string Format(const std::string& key, const std::string& text,
                              const FormatArgs& args);
};

}  // namespace QCore
