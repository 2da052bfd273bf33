#pragma once
// A colour as four floats from 0 to 1 (straight, not premultiplied alpha), plus the "#rrggbb"
// and "#aarrggbb" text form that packages use.
#include <optional>
#include <string>

namespace gui {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    // "#rrggbb" or "#aarrggbb" (case-insensitive); nothing for any other text.
    static std::optional<Color> Parse(const std::string& text);
    // Same luminance, no hue (grayed nodes).
    Color Gray() const;
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    bool operator==(const Color&) const = default;
};

inline Color Lerp(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace gui
