/*
 * Fades the hint's slot and countdown in or out by alpha, and rewrites the countdown text only
 * when its whole second changes.
 */
#include "screens/GameHintPlace.h"

#include <algorithm>
#include <cmath>

#include "core/QLocalization.h"
#include "gui/Text.h"
#include "ui/UIWindowBase.h"

void GameHintPlace::FindChildren() {
    _txt_hint_wait = _screen.GetTextField("txt_hint_wait");
}

void GameHintPlace::Show(bool shown) {
    for (const char* name : {"hint_slot", "txt_hint_wait"})
        if (gui::Node* node = _screen.GetChild(name))
            node->SetAlpha(shown ? 1.0f : 0.0f);
}

void GameHintPlace::ShowWait(float secondsLeft) {
    if (!_txt_hint_wait)
        return;
    // 4.2 seconds left shows 5, and anything at or below zero shows 0.
    const int seconds = static_cast<int>(std::ceil(std::max(0.0f, secondsLeft)));
    if (seconds == _hintWaitShown)
        return;
    _hintWaitShown = seconds;
    _txt_hint_wait->SetText(QCore::QLocalization::I().Local("05_game_hint_wait", seconds));
}
