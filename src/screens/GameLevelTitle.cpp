/*
 * Finds a level's name and number and writes them to whichever of the title fields the screen has.
 * Names come from the localized texts with the record's Tip as fallback. Numbers are counted from
 * the IDs on each call, so nothing is cached here.
 */
#include "screens/GameLevelTitle.h"

#include <algorithm>

#include "core/QLocalization.h"
#include "gui/Text.h"
#include "puzzle/PlayerPictures.h"
#include "tables/DataCache.h"
#include "ui/UIWindowBase.h"

void GameLevelTitle::Show(UIWindowBase& screen, const Table::TableLevel& table) {
    const std::string name = LevelName(table);
    for (const char* field : {"txt_level_name", "txt_level_title"})
        if (gui::Text* text = screen.GetTextField(field))
            text->SetText(name);
    if (gui::Text* number = screen.GetTextField("txt_level_no"))
        number->SetText(QCore::QLocalization::I().Local("05_game_level", LevelNumber(table)));
}

std::string GameLevelTitle::LevelName(const Table::TableLevel& table) {
    const std::string key = "level_name_" + std::to_string(table.ID);
    const std::string name = QCore::QLocalization::I().Local(key);
    // A result equal to the key counts as a missing translation, just like an empty one.
    return name.empty() || name == key ? table.Tip : name;
}

int GameLevelTitle::LevelNumber(const Table::TableLevel& table) {
    if (PlayerPictures::Owns(table.ID)) {  // its place among the player's pictures
        const auto pictures = PlayerPictures::List();
        // Counting needs no sorted list: with picture ids 5, 8 and 9, id 8 gets number 2.
        return static_cast<int>(
            std::count_if(pictures.begin(), pictures.end(),
                          [&](const PlayerPicture& p) { return p.id <= table.ID; }));
    }
    const auto sameTab =
        Table::DataCache::GetTableDataList<Table::TableLevel>([&table](const Table::TableLevel& l) {
            // The level counts itself, so the lowest ID in a tab gets 1, not 0.
            return l.Level == table.Level && l.ID <= table.ID;
        });
    return static_cast<int>(sameTab.size());
}
