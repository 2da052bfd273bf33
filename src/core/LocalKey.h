#pragma once
// Keys of the stored settings owned by the game. Every key starts with KEY_TITLE; the player
// record lives under DATA_KEY followed by the account name ("tessa_data_keyTessaAccount").
#include <string>

struct LocalKey {
    static inline const std::string KEY_TITLE = "tessa_";
    static inline const std::string DATA_KEY = KEY_TITLE + "data_key";  // + account name
    static inline const std::string MUSIC = KEY_TITLE + "music";        // int 1 on / 0 off
    static inline const std::string SOUND = KEY_TITLE + "sound";        // int 1 on / 0 off
    static inline const std::string LANGUAGE = KEY_TITLE + "language";  // chosen language id
};
