#pragma once
// The game screen's cleared page: "Level N cleared!" ("txt_cleared"), what the clear opened
// ("txt_earned") and a short celebration ("cleared_in"); and the clear guide that, until the
// player has once gone on from a cleared level, shows Next with a pointer ("guide_game") and a
// ring ("ring_shiny"). The guide belongs to the cleared level: a level's start and leaving the
// screen hide it.
//
//   page.Show(level, [this] { askRating(); });   // runs when the celebration has played
//   page.StopGuide();                            // Next was tapped: the step is recorded
#include <functional>
#include <string>

#include "tables/TableLevel.h"

class UIWindowBase;

class GameClearedPage {
  public:
    explicit GameClearedPage(UIWindowBase& screen) : _screen(screen) {}

    // Fills the page and plays its celebration; `played` runs at its end (at once without it).
    void Show(const Table::TableLevel& table, std::function<void()> played);
    // The page's texts in the current language.
    void ShowEarned(const Table::TableLevel& table);
    // What the clear opened: the next level of the tab, else a new tab, else nothing.
    static std::string EarnedText(const Table::TableLevel& table);

    void StartGuide();
    void StopGuide();
    void HideGuide();

  private:
    UIWindowBase& _screen;
};
