/*
 * Maps the elapsed part of a transition to its progress through closed formulas, and finds a curve
 * by its written name. The two functions are independent and hold no changing state, so calls may
 * come in any order. Evaluate settles both ends before it picks a curve, so the formulas see only
 * t between 0 and 1, and a transition ends on exactly 1 even where its curve overshoots on the
 * way.
 */
#include "gui/Ease.h"

#include <cmath>
#include <map>
#include <numbers>

namespace gui {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

// Four parabolas of one steepness, each shifted to its own lowest point and raised so that
// neighbours meet at 1. At t = 1 / 2.75 the first gives 1, and the second gives 0.25 + 0.75 = 1.
float BounceOut(float t) {
    if (t < 1 / 2.75f)
        return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    if (t <= 0)
        return 0;
    if (t >= 1)
        return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::QuadIn:
            return t * t;
        case Ease::QuadOut:
            return t * (2 - t);
        case Ease::QuadInOut:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::CubicIn:
            return t * t * t;
        case Ease::CubicOut: {
            const float u = t - 1;
            return u * u * u + 1;
        }
        case Ease::CubicInOut:
            return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
        case Ease::SineIn:
            return 1 - std::cos(t * kPi / 2);
        case Ease::SineOut:
            return std::sin(t * kPi / 2);
        case Ease::SineInOut:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::BackIn:
            // Below zero until t passes kBack / (kBack + 1), about 0.63: t = 0.5 gives about
            // -0.088.
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::BackOut: {
            const float u = t - 1;
            return u * u * ((kBack + 1) * u + kBack) + 1;
        }
        case Ease::BackInOut: {
            const float s = kBack * 1.525f;
            float u = t * 2;
            if (u < 1)
                return 0.5f * (u * u * ((s + 1) * u - s));
            u -= 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        case Ease::ElasticOut:
            // The swing has not quite died out near t = 1, where this tends to about 1.0005; the
            // early return supplies the exact end.
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
        case Ease::BounceOut:
            return BounceOut(t);
    }
    return t;
}

std::optional<Ease> ParseEase(const std::string& name) {
    static const std::map<std::string, Ease> names = {
        {"linear", Ease::Linear},         {"quadIn", Ease::QuadIn},
        {"quadOut", Ease::QuadOut},       {"quadInOut", Ease::QuadInOut},
        {"cubicIn", Ease::CubicIn},       {"cubicOut", Ease::CubicOut},
        {"cubicInOut", Ease::CubicInOut}, {"sineIn", Ease::SineIn},
        {"sineOut", Ease::SineOut},       {"sineInOut", Ease::SineInOut},
        {"backIn", Ease::BackIn},         {"backOut", Ease::BackOut},
        {"backInOut", Ease::BackInOut},   {"elasticOut", Ease::ElasticOut},
        {"bounceOut", Ease::BounceOut},
    };
    // The match is exact, case included: "QuadOut" finds nothing.
    auto it = names.find(name);
    if (it == names.end())
        return std::nullopt;
    return it->second;
}

}  // namespace gui
