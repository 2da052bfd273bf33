#pragma once
// Names of the game-wide events on the event bus (QCore::QEventMgr).
#include <string>

struct GameEvent {
    // The diamond count changed (posted by the player record; payload: the boxed int change).
    static inline const std::string CashUpdate = "UICashUpdate";
    // The language was changed; the window manager passes it to every shown window.
    static inline const std::string LanguageChange = "LanguageChange";
    // A window was shown / left the shown windows; payload: its boxed UIId.
    static inline const std::string UIWindowOpen = "UIWindowOpen";
    static inline const std::string UIWindowClose = "UIWindowClose";
};
