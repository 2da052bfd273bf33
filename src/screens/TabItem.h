#pragma once
// One tab of the main screen's tab row: a button built by the toolkit for the package item
// "list_tab" of "01_main". A tab is named by a letter: "A" + its index when opened ("a" + index
// while selected), "L" ("l") when not opened yet. The face follows the letter: opened tabs show
// their number (A = 1, B = 2, ...), the others a lock (controller "face": "open", "locked");
// the selected look is the page "selected" of the button controller. The item after the last
// tab is a note that more tabs are coming (face "soon": no card, three dots), named "L" too.
// A tab that may be opened now flashes (transition "t0", restarted each time it completes).
//
//   tab->RefreshTab(index, maxTabIndex);
#include <string>

#include "gui/Button.h"
#include "gui/Text.h"
#include "gui/Transition.h"

class TabItem : public gui::Button {
  public:
    void ConstructFromXML() override;

    // Renders the tab at `index` of a row of `maxTab` real tabs (plus one for tabs to come).
    void RefreshTab(int index, int maxTab);
    // Renders the tab of the player's own pictures (always open, marked by a star).
    void RefreshPicturesTab();
    // Starts the flashing of a tab that may be opened now.
    void SetUnlockState();

    const std::string& tabTitle() const { return _title; }
    const std::string& selectedTitle() const { return _selectedTitle; }
    bool flashing() const { return _flashing; }

    gui::Transition* transition = nullptr;

  private:
    void SetTitles(std::string title, std::string selectedTitle);
    void ApplyFace();
    void ShowNote();
    void StopFlash();

    gui::Text* _label = nullptr;
    gui::Controller* _face = nullptr;
    std::string _title;
    std::string _selectedTitle;
    bool _flashing = false;
};
