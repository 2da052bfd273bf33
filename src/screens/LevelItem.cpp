/*
 * Shows one level as a list button with its picture, number, lock page and unlock animation.
 * ConstructFromXML looks the parts up once; SetDefalutValue then resets the item for the level it
 * is given and leaves the page to ChangeItemState, which also handles a later unlock. Parts that
 * were not found are skipped where they are used.
 */
#include "screens/LevelItem.h"

#include "gui/Button.h"
#include "gui/ChildLookup.h"
#include "gui/Loader.h"
#include "gui/Text.h"

namespace {

template <class T>
T* Find(gui::Component& owner, const std::string& name, const char* kind) {
    return gui::FindChild<T>(&owner, name, "list_item", kind);
}

}  // namespace

void LevelItem::ConstructFromXML() {
    gui::Button::ConstructFromXML();
    itemCtr = GetController("itemCtr");
    diamondValue = Find<gui::Text>(*this, "txt_diamoin", "TextField");
    transition = GetTransition("t0");
    n15 = Find<gui::Node>(*this, "n15", gui::ChildKind);
    n16 = Find<gui::Node>(*this, "n16", gui::ChildKind);
    n6 = Find<gui::Node>(*this, "n6", gui::ChildKind);
    n7 = Find<gui::Node>(*this, "n7", gui::ChildKind);
    bgIcon = Find<gui::Loader>(*this, "icon", "Loader");
    iconShader = Find<gui::Loader>(*this, "icon_shader", "Loader");
    ringShiny = GetTransition("ring_shiny");
    lighrLoader = Find<gui::Loader>(*this, "n21", "Loader");
}

void LevelItem::SetDefalutValue(int index, const Table::TableLevel& info, const LevelInfo* cahe) {
    // A reused item may still be playing the unlock of its previous level, so that is stopped
    // before the lock images are restored.
    if (transition && transition->playing())
        transition->Stop(true, false);
    Show(lighrLoader, false);
    ShowLockImages(true);

    SetTitle(std::to_string(index + 1));
    // Keeps the address, not a copy, so the record must outlive the item's use of it.
    curInfo = &info;
    const std::string url = "data" + info.Address;
    if (bgIcon)
        bgIcon->SetURL(url);
    if (iconShader)
        iconShader->SetURL(url);

    // The player's entry takes precedence over the lock state given by the record.
    if (cahe) {
        ChangeItemState(cahe->status, false);
        return;
    }
    // A zero Quantity means open from the start; otherwise Type 2 becomes status value 1 and Type
    // 3 becomes 2.
    ChangeItemState(
        info.Quantity != 0 ? static_cast<LevelStatus>(info.Type - 1) : LevelStatus::UnClear, false);
    if (diamondValue)
        diamondValue->SetText(std::to_string(info.Quantity));
}

void LevelItem::ChangeItemState(LevelStatus state, bool play) {
    if (!itemCtr)
        return;
    const int previous = itemCtr->selectedIndex();
    itemCtr->SetSelectedIndex(static_cast<int>(state));
    // Sparkles mark what a tap opens: a level to play or one to buy open.
    const bool openable = state == LevelStatus::UnClear || state == LevelStatus::DefaultDiamond ||
                          state == LevelStatus::DefaultVideo;
    Show(n15, openable);
    Show(n16, openable);
    // Plays only when the page really changes, so an item already open does not repeat it. The
    // lock images stay visible here because the animation removes them.
    if (state == LevelStatus::UnClear && previous != static_cast<int>(state) && play &&
        transition) {
        transition->Play();
        return;
    }
    if (state == LevelStatus::UnClear)
        ShowLockImages(false);
}

void LevelItem::PlayGuideEffect(bool autoPlay) {
    if (autoPlay)
        Show(lighrLoader, true);
    // The end of each round starts the next; passing false leaves lighrLoader as it is.
    if (ringShiny)
        ringShiny->Play([this] { PlayGuideEffect(false); });
}

void LevelItem::Show(gui::Node* node, bool visible) {
    if (node)
        node->SetVisible(visible);
}

void LevelItem::ShowLockImages(bool visible) {
    for (gui::Node* lock : {n6, n7}) {
        if (!lock)
            continue;
        lock->SetVisible(visible);
        lock->SetAlpha(1.0f);
        if (visible)
            lock->SetScale(1.0f, 1.0f);
    }
}
