#pragma once
// Device state: the system language, simulated network reachability, the development-build
// flag and quitting.
#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability : int {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class Device {
  public:
    // The engine's language name for the system locale ("English", "ChineseSimplified",
    // "ChineseTraditional", "Japanese", "Spanish", "Portuguese", "French", "German", "Russian",
    // "Indonesian", "Vietnamese", "Italian", "Korean", ... "Unknown"); --lang overrides.
    static std::string systemLanguage();
    static void SetSystemLanguage(const std::string& language);
    // Maps a locale or language code ("de_DE.UTF-8", "zh-TW", "pt") to the engine's name.
    static std::string LanguageFromLocale(const std::string& locale);
    // A --lang value: an engine name in any case ("german") or a code ("de", "zh_TW");
    // "Unknown" when it is neither.
    static std::string LanguageFromCodeOrName(const std::string& value);
    // The engine names the game has texts for (every name LanguageFromLocale can give but
    // "Unknown").
    static const std::vector<std::string>& LanguageNames();

    static NetworkReachability internetReachability();
    static void SetInternetReachability(NetworkReachability r);
    // F9 at run time: online (LAN) <-> offline.
    static void ToggleNetwork();

    static bool isDevelopmentBuild();
    static void SetDevelopmentBuild(bool dev);

    // Asks the frame loop to stop after the current frame; stored settings are flushed first.
    static void Quit();
    static bool quitRequested();
    static void Reset();
};

}  // namespace engine
