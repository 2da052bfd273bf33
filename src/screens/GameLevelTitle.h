#pragma once
// The level's number and name on the game screen: under the picture while it is played
// ("txt_level_no", "txt_level_title") and on the cleared page ("txt_level_name").
//
//   GameLevelTitle::Show(screen, level);   // a level starts, the language changes
#include <string>

#include "tables/TableLevel.h"

class UIWindowBase;

class GameLevelTitle {
  public:
    static void Show(UIWindowBase& screen, const Table::TableLevel& table);
    // The level's name in the current language (the text "level_name_<id>"), else its record's
    // own (English) name.
    static std::string LevelName(const Table::TableLevel& table);
    // The level's place in its tab, counted from 1 as the main screen numbers it.
    static int LevelNumber(const Table::TableLevel& table);
};
