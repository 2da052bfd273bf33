/*
 * Turns a window id into its name, for log messages among others.
 */
#include "ui/UIId.h"

#include <array>

std::string ToString(UIId id) {
    // Indexed by the enum's value: 21 gives "Pop", while 40 comes back as "40". Names must keep
    // UIId's order.
    static const std::array<const char*, 23> names = {
        "None",        "Loading",   "Main",     "Game",      "CommonPop", "CommonTip",
        "NetLoading",  "AdLoading", "Debug",    "TestVedio", "TestPay",   "SampleUI",
        "LanguagePop", "TipsPop",   "LoginPop", "LogoutPop", "SetUI",     "ShopUI",
        "MonthCardUI", "ShadeNode", "Like",     "Pop",       "InternalAd"};
    const int v = static_cast<int>(id);
    if (v < 0 || v >= static_cast<int>(names.size()))
        return std::to_string(v);
    return names[v];
}
