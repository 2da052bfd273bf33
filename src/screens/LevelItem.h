#pragma once
// One level of the main screen's level list: a button built by the toolkit for the package item
// "list_item" of "01_main". It shows the level's picture as a thumbnail and its lock state as
// the page of the controller "itemCtr" (the LevelStatus value).
//
//   auto* item = static_cast<LevelItem*>(listNode);
//   item->SetDefalutValue(index, *record, progressEntry);   // progressEntry may be null
//   item->ChangeItemState(LevelStatus::UnClear, true);       // unlock, with its animation
//
// The lock images "n6" and "n7" belong to the locked pages: an open level hides them, at once
// or through the unlock animation "t0".
#include <string>

#include "data/LevelInfo.h"
#include "gui/Button.h"
#include "gui/Loader.h"
#include "gui/Text.h"
#include "gui/Transition.h"
#include "tables/TableLevel.h"

class LevelItem : public gui::Button {
  public:
    void ConstructFromXML() override;

    // Shows `info` as the item at list position `index`; `cahe` is the player's entry for the
    // level (null when the level was never opened).
    void SetDefalutValue(int index, const Table::TableLevel& info, const LevelInfo* cahe);
    // Selects the page `state`; opening a locked item with `play` runs the unlock animation.
    void ChangeItemState(LevelStatus state, bool play);
    // The guide highlight, repeated for as long as the item lives; `autoPlay` also lights "n21".
    void PlayGuideEffect(bool autoPlay);

    gui::Controller* itemCtr = nullptr;
    gui::Text* diamondValue = nullptr;
    gui::Transition* transition = nullptr;
    gui::Node* n15 = nullptr;
    gui::Node* n16 = nullptr;
    gui::Node* n6 = nullptr;
    gui::Node* n7 = nullptr;
    gui::Loader* bgIcon = nullptr;
    gui::Loader* iconShader = nullptr;
    gui::Transition* ringShiny = nullptr;
    gui::Loader* lighrLoader = nullptr;
    // The level shown (a table record: shared, read-only, lives for the run).
    const Table::TableLevel* curInfo = nullptr;

  private:
    static void Show(gui::Node* node, bool visible);
    void ShowLockImages(bool visible);
};
