#pragma once
// The analytics event names of the game's funnel. UnlockTab and ClearGame are prefixes: the tab
// number or the level id follows without a separator ("unlock_tab_2", "clear_game_1005").
#include <string>

struct RecordEvent {
    static inline const std::string LoadingStart = "loading_start";
    static inline const std::string MainScene = "main_scene";
    static inline const std::string FirstGame = "first_game";
    static inline const std::string MonthCardShow = "month_card_show";
    static inline const std::string ADDiamondGain = "ad_diamond_gain";
    static inline const std::string ADUnlockLevel = "ad_unlock_level";
    static inline const std::string DiamondUnlockLevel = "diamond_unlock_level";
    static inline const std::string UnlockTab = "unlock_tab_";
    static inline const std::string ClearGame = "clear_game_";
    static inline const std::string VideoRequest = "ad_v_req";
    static inline const std::string VideoLoadSuccess = "ad_v_load_suc";
    static inline const std::string VideoLoadFailed = "ad_v_load_fail";
    static inline const std::string VideoShow = "ad_v_show";
    static inline const std::string VideoWatchSuccess = "ad_v_watch_suc";
    static inline const std::string VideoWatchFailed = "ad_v_watch_fail";
    static inline const std::string VideoOverTime = "ad_v_over_time";
    static inline const std::string VideoLoadNewAd = "ad_v_load_new";
};
