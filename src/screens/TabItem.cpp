/*
 * Turns a tab's position in the row into two letter titles, and those into a controller page and a
 * label. ConstructFromXML finds the parts first, and the face, label and transition are each
 * tested before use. RefreshTab is the entry for numbered tabs and sets title and flashing
 * separately.
 */
#include "screens/TabItem.h"

#include "data/CompLevel.h"
#include "data/LocalData.h"
#include "gui/Button.h"
#include "gui/Text.h"

void TabItem::ConstructFromXML() {
    gui::Button::ConstructFromXML();
    transition = GetTransition("t0");
    _label = dynamic_cast<gui::Text*>(GetChild("label"));
    _face = GetController("face");
}

void TabItem::RefreshTab(int index, int maxTab) {
    auto& levels = LocalData::GetComp<CompLevel>();
    if (index >= maxTab) {
        ShowNote();
        return;
    }
    if (levels.CheckOpenTab(index + 1))
        SetUnlockState();
    else
        StopFlash();

    // With curTabId 2, index 1 passes (1 < 1 is false) and becomes "B" with label 2, while index 2
    // is locked as "L".
    if (levels.curTabId - 1 < index)
        SetTitles("L", "l");
    else
        SetTitles(std::string(1, static_cast<char>('A' + index)),
                  std::string(1, static_cast<char>('a' + index)));
}

// The star is written directly: ApplyFace would compute a number from the first letter, and this
// title is empty.
void TabItem::RefreshPicturesTab() {
    StopFlash();
    _title = _selectedTitle = "";
    if (_face)
        _face->SetSelectedPage("open");
    if (_label)
        _label->SetText("\u2605");
}

void TabItem::SetUnlockState() {
    if (!transition || _flashing)
        return;
    _flashing = true;
    transition->Play([this] {
        // Cleared first, or the guard above would end the loop after one pass.
        _flashing = false;
        SetUnlockState();
    });
}

void TabItem::SetTitles(std::string title, std::string selectedTitle) {
    _title = std::move(title);
    _selectedTitle = std::move(selectedTitle);
    ApplyFace();
}

void TabItem::ApplyFace() {
    const bool locked = _title == "L";
    if (_face)
        _face->SetSelectedPage(locked ? "locked" : "open");
    if (_label)
        _label->SetText(locked ? "" : std::to_string(_title[0] - 'A' + 1));
}

void TabItem::ShowNote() {
    StopFlash();
    _title = _selectedTitle = "L";
    if (_face)
        _face->SetSelectedPage("soon");
    if (_label)
        _label->SetText("");
}

void TabItem::StopFlash() {
    _flashing = false;
    if (transition && transition->playing())
        transition->Stop(true, false);
}
