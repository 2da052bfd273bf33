/*
 * Setters store the raw number and refresh the children at once; only the refresh clamps.
 */
#include "gui/ProgressBar.h"

#include <algorithm>
#include <cmath>

namespace gui {

void ProgressBar::SetValue(float value) {
    _value = value;
    Update();
}

void ProgressBar::SetMax(float max) {
    _max = max;
    Update();
}

void ProgressBar::ConstructFromXML() {
    // Must be read before Update narrows the bar, as it stands for 100%.
    if (Node* bar = GetChild("bar"))
        _barFullWidth = bar->width();
    Update();
}

void ProgressBar::Update() {
    // A max of zero or less gives 0; 150 of 100 gives 1.
    const float share = _max > 0 ? std::clamp(_value / _max, 0.0f, 1.0f) : 0.0f;
    // Still -1 before construction, so early setter calls leave the bar's width alone.
    if (Node* bar = GetChild("bar"); bar && _barFullWidth >= 0) {
        bar->SetWidth(_barFullWidth * share);
    }
    if (Node* title = GetChild("title")) {
        title->SetText(std::to_string(static_cast<int>(std::lround(share * 100))) + "%");
    }
}

}  // namespace gui
