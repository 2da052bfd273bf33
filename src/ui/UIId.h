#pragma once
// Identifiers of the game's windows. Only the ids with a row in KITEConfig are registered;
// a request for any other id is logged as "cant find ui <name>" and dropped.
#include <string>

enum class UIId : int {
    None = 0,
    Loading = 1,
    Main = 2,
    Game = 3,
    CommonPop = 4,
    CommonTip = 5,
    NetLoading = 6,
    AdLoading = 7,
    Debug = 8,
    TestVedio = 9,
    TestPay = 10,
    SampleUI = 11,
    LanguagePop = 12,
    TipsPop = 13,
    LoginPop = 14,
    LogoutPop = 15,
    SetUI = 16,
    ShopUI = 17,
    MonthCardUI = 18,
    ShadeNode = 19,
    Like = 20,
    Pop = 21,
    InternalAd = 22,
};

// The member's name ("Main", "Pop"); the number for a value that is no member.
std::string ToString(UIId id);
