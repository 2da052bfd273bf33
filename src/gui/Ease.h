#pragma once
// Easing curves of transitions (t from 0 to 1 mapped to progress; Back and Elastic overshoot).
#include <optional>
#include <string>

namespace gui {

enum class Ease : int {
    Linear,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    SineIn,
    SineOut,
    SineInOut,
    BackIn,
    BackOut,
    BackInOut,
    ElasticOut,
    BounceOut,
};

float Evaluate(Ease ease, float t);
// Names as packages write them: "linear", "quadOut", "backInOut", ...
std::optional<Ease> ParseEase(const std::string& name);

}  // namespace gui
