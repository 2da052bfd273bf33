#pragma once
// Game constants compiled into the build. GP_URL, the game's store page, is a deployment
// setting: the default below, replaced at start-up where a deployment sets another.
#include <string>

namespace Table {

struct GameCfg {
    static constexpr int SCREEN_WIDTH = 750;    // design screen width
    static constexpr int SCREEN_HEIGHT = 1334;  // design screen height
    static constexpr int ExitClickTime = 3;     // seconds for the second back press that quits
    static constexpr float AdLoadTimeLimit = 5;
    static constexpr bool OpenDebugAd = false;
    static constexpr int AD_ALLOW_PLAY_LEVEL = 3;  // levels cleared before any interstitial
    static constexpr int MAIN_CLICK_INTERVAL = 3;
    static constexpr int GAME_HOME_INTERVAL = 2;
    static constexpr int GAME_NEXT_INTERVAL = 2;
    static constexpr float TOUCH_SECOND_INTERVAL = 60;  // idle seconds before an interstitial
    static constexpr int AD_LIMIT = 5;                  // video rewards per day
    static constexpr int AD_INTERVAL = 5;               // minutes between two video rewards
    static constexpr int NEW_ENTER_IAMOND_COUNT = 50;   // welcome diamonds
    static constexpr int MONTH_EFFECT_DAYS = 2;
    // The month card offer; off when shipped, tests turn it on.
    static inline bool IS_MONTH_CARD = false;
    static constexpr float LocalDataSaveTime = 1;  // seconds between player record writes
    static inline std::string GP_URL =
        "https://play.google.com/store/apps/details?id=com.tessa.puzzle";
};

}  // namespace Table
