/*
 * Picks the guide level, runs the swiping hand and keeps the hint's place hidden meanwhile. Start
 * chooses the slider page and the roll lock from the clear records, and End gives the place back.
 * _guide doubles as the running flag, so it is non-null only between those two.
 */
#include "screens/GameSwipeGuide.h"

#include "core/QLocalization.h"
#include "data/CompLevel.h"
#include "data/LocalData.h"
#include "gui/Text.h"
#include "screens/GameHintPlace.h"
#include "ui/UIWindowBase.h"

namespace {

constexpr int GUIDE_LEVEL_VERTICAL = 1001;
constexpr int GUIDE_LEVEL_DIAGONAL = 1002;

}  // namespace

void GameSwipeGuide::FindChildren() {
    _txt_guide = _screen.GetTextField("txt_guide");
}

GameRollType GameSwipeGuide::Start() {
    const auto& levels = LocalData::GetComp<CompLevel>();
    GameRollType lock = GameRollType::Level0;
    gui::Node* slider = _screen.GetChild("guide_slider");
    if (!levels.IsLevelClear(GUIDE_LEVEL_VERTICAL)) {
        StartSlider(0);
        lock = GameRollType::Level1;
    } else if (!levels.IsLevelClear(GUIDE_LEVEL_DIAGONAL)) {
        StartSlider(1);
        lock = GameRollType::Level2;
    } else if (slider) {
        slider->SetVisible(false);
    }
    // Taken from the lock, not the slider, so the instruction line still shows when the layout has
    // no slider. ShowText reads it, so Start must run first.
    _guideLevel = lock != GameRollType::Level0;
    return lock;
}

void GameSwipeGuide::StartSlider(int page) {
    auto* slider = dynamic_cast<gui::Component*>(_screen.GetChild("guide_slider"));
    if (!slider)
        return;
    if (gui::Controller* type = slider->GetController("slider_type"))
        type->SetSelectedIndex(page);
    // A level can restart with the hand still moving, so the old run is stopped before its pointer
    // is replaced.
    if (_guide)
        _guide->Stop(true, false);
    _guide = slider->GetTransition("guide");
    if (_guide)
        _guide->Play({}, -1, 0.2f);
    slider->SetVisible(true);
    _hintPlace.Show(false);  // the hand crosses it
}

void GameSwipeGuide::ShowText(bool cleared) {
    if (!_txt_guide)
        return;
    _txt_guide->SetText(QCore::QLocalization::I().Local("05_game_guide"));
    _txt_guide->SetVisible(_guideLevel && !cleared);
}

void GameSwipeGuide::End() {
    // Drags call this on every step; after the first call _guide is null and the rest do nothing.
    if (_guide && _guide->playing())
        _guide->StopAfterLoop();
    if (_guide)
        _hintPlace.Show(true);
    _guide = nullptr;
}
