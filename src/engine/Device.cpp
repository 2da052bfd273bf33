/*
 * Holds the device state in file-level variables that the setters change and Reset puts back to
 * their defaults. Language lookup turns a locale, code or name into an engine name, with an
 * override going before the environment. Quit merely raises a flag, which the frame loop polls.
 */
#include "engine/Device.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "engine/Log.h"

namespace engine {
namespace {

// Empty means no override: systemLanguage then reads the environment.
std::string overrideLanguage;
NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
#ifdef NDEBUG
constexpr bool defaultDevBuild = false;
#else
constexpr bool defaultDevBuild = true;
#endif
bool devBuild = defaultDevBuild;
bool quitFlag = false;

// The lambda takes an unsigned char because tolower is undefined for negative values, which a
// plain char can hold.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Language code (lower case) -> engine language name; Chinese is handled apart (script/region).
constexpr std::array<std::pair<const char*, const char*>, 12> kLanguages{{
    {"en", "English"},
    {"ja", "Japanese"},
    {"es", "Spanish"},
    {"pt", "Portuguese"},
    {"fr", "French"},
    {"de", "German"},
    {"ru", "Russian"},
    {"id", "Indonesian"},
    {"in", "Indonesian"},  // the legacy code some systems still report
    {"vi", "Vietnamese"},
    {"it", "Italian"},
    {"ko", "Korean"},
}};

// Script or region may stand anywhere in the rest: "_hant_hk" and "_tw" give traditional; "_cn"
// and an empty rest give simplified.
std::string ChineseVariant(const std::string& rest) {
    // rest: what follows "zh", lower case, e.g. "_tw", "_hant_hk", "_cn", "".
    for (const char* traditional : {"hant", "tw", "hk", "mo"})
        if (rest.find(traditional) != std::string::npos)
            return "ChineseTraditional";
    return "ChineseSimplified";
}

}  // namespace

std::string Device::LanguageFromLocale(const std::string& locale) {
    // Cuts off encoding and modifier: "de_DE.UTF-8" becomes "de_DE". Without either, the whole
    // text stays.
    std::string s = locale.substr(0, locale.find_first_of(".@"));
    std::replace(s.begin(), s.end(), '-', '_');
    // Tested before lowering, since "C" and "POSIX" are compared in upper case.
    if (s.empty() || s == "C" || s == "POSIX")
        return "English";
    s = Lower(s);
    // "pt_br" gives "pt"; a text without an underscore is taken whole.
    std::string code = s.substr(0, s.find('_'));
    if (code == "zh")
        return ChineseVariant(s.substr(2));
    for (auto& [c, name] : kLanguages)
        if (code == c)
            return name;
    return "Unknown";
}

// Names go first: "german" matches here, while "de" matches no name and goes on to the locale
// rules.
std::string Device::LanguageFromCodeOrName(const std::string& value) {
    for (const auto& name : LanguageNames())
        if (Lower(value) == Lower(name))
            return name;
    return LanguageFromLocale(value);
}

const std::vector<std::string>& Device::LanguageNames() {
    static const std::vector<std::string> names{"English",
                                                "ChineseSimplified",
                                                "ChineseTraditional",
                                                "Japanese",
                                                "Spanish",
                                                "Portuguese",
                                                "French",
                                                "German",
                                                "Russian",
                                                "Indonesian",
                                                "Vietnamese",
                                                "Italian",
                                                "Korean"};
    return names;
}

std::string Device::systemLanguage() {
    if (!overrideLanguage.empty())
        return overrideLanguage;
    // The POSIX order of precedence: LC_ALL beats LC_MESSAGES, which beats LANG. A variable set to
    // nothing counts as unset.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v)
            return LanguageFromLocale(v);
    }
    return "English";
}

void Device::SetSystemLanguage(const std::string& language) {
    overrideLanguage = language;
}

NetworkReachability Device::internetReachability() {
    return reachability;
}

void Device::SetInternetReachability(NetworkReachability r) {
    reachability = r;
}

void Device::ToggleNetwork() {
    // A carrier connection counts as online too, but switching back on gives LAN.
    bool online = reachability != NetworkReachability::NotReachable;
    reachability = online ? NetworkReachability::NotReachable
                          : NetworkReachability::ReachableViaLocalAreaNetwork;
    // `online` is the state before the switch, so true logs "offline".
    Log::Write(LogLevel::Log, online ? "network: offline" : "network: online");
}

bool Device::isDevelopmentBuild() {
    return devBuild;
}
void Device::SetDevelopmentBuild(bool dev) {
    devBuild = dev;
}

void Device::Quit() {
    quitFlag = true;
}
bool Device::quitRequested() {
    return quitFlag;
}

// Engine runs this before it applies the config's language and offline settings, and again at
// shutdown, where it also drops a pending quit request.
void Device::Reset() {
    overrideLanguage.clear();
    reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    devBuild = defaultDevBuild;
    quitFlag = false;
}

}  // namespace engine
