/*
 * Writes the cleared page's texts, starts its celebration and runs the pointer and ring of the
 * clear guide. Show fills the heading, leaves the reward line to ShowEarned and passes the
 * callback to the transition. StartGuide and StopGuide both ask CompGuide whether the GameClear
 * step is still allowed. HideGuide only takes the visuals down, so a level's start can call it
 * without recording the step.
 */
#include "screens/GameClearedPage.h"

#include "core/QLocalization.h"
#include "data/CompGuide.h"
#include "data/CompLevel.h"
#include "data/LocalData.h"
#include "data/NetUtils.h"
#include "gui/Text.h"
#include "puzzle/PlayerPictures.h"
#include "screens/GameLevelTitle.h"
#include "tables/DataCache.h"
#include "ui/UIWindowBase.h"

void GameClearedPage::Show(const Table::TableLevel& table, std::function<void()> played) {
    auto& texts = QCore::QLocalization::I();
    if (gui::Text* cleared = _screen.GetTextField("txt_cleared"))
        cleared->SetText(texts.Local("05_game_cleared", GameLevelTitle::LevelNumber(table)));
    ShowEarned(table);
    // played must hold a callable: without the transition it is called right here, before Show
    // returns.
    if (gui::Transition* celebrate = _screen.GetTransition("cleared_in"))
        celebrate->Play(std::move(played));
    else
        played();
}

void GameClearedPage::ShowEarned(const Table::TableLevel& table) {
    if (gui::Text* earned = _screen.GetTextField("txt_earned"))
        earned->SetText(EarnedText(table));
}

std::string GameClearedPage::EarnedText(const Table::TableLevel& table) {
    auto& texts = QCore::QLocalization::I();
    const auto& levels = LocalData::GetComp<CompLevel>();
    if (PlayerPictures::Owns(table.ID))
        return "";  // it opens nothing
    if (const Table::TableLevel* next = levels.GetNextLevel(table.ID))
        return texts.Local("05_game_next_open", GameLevelTitle::LevelName(*next));
    // Reached when GetNextLevel gives null. After a level of tab 2, nextTab is 3, and the line
    // shows "tab_name_3" only if some level record has Level 3 and CheckOpenTab(3) agrees.
    const int nextTab = table.Level + 1;
    const bool tabExists =
        Table::DataCache::GetTableData<Table::TableLevel>(
            [nextTab](const Table::TableLevel& l) { return l.Level == nextTab; }) != nullptr;
    if (tabExists && levels.CheckOpenTab(nextTab))
        return texts.Local("05_game_tab_open", texts.Local("tab_name_" + std::to_string(nextTab)));
    return "";
}

void GameClearedPage::StartGuide() {
    if (!LocalData::GetComp<CompGuide>().CheckAllowGuide(GuideType::GameClear))
        return;
    if (gui::Node* pointer = _screen.GetChild("guide_game"))
        pointer->SetVisible(true);
    if (gui::Transition* ring = _screen.GetTransition("ring_shiny"))
        ring->Play({}, -1);
}

void GameClearedPage::StopGuide() {
    // The visuals go whatever CompGuide says; the check below only decides whether the step is
    // reported.
    HideGuide();
    if (LocalData::GetComp<CompGuide>().CheckAllowGuide(GuideType::GameClear))
        NetUtils::UpdateGuide(GuideType::GameClear);
}

void GameClearedPage::HideGuide() {
    if (gui::Node* pointer = _screen.GetChild("guide_game"))
        pointer->SetVisible(false);
    if (gui::Transition* ring = _screen.GetTransition("ring_shiny"))
        ring->Stop(true, false);
    if (gui::Node* ring = _screen.GetChild("guide_ring"))
        ring->SetVisible(false);
}
