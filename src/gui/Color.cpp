/*
 * Reads hex colour text into floats and reduces colours to grey.
 */
#include "gui/Color.h"

namespace gui {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Zero is a valid digit, so failure needs a negative value.
    return -1;
}

}  // namespace

std::optional<Color> Color::Parse(const std::string& text) {
    if (text.size() != 7 && text.size() != 9)
        return std::nullopt;
    if (text[0] != '#')
        return std::nullopt;
    float bytes[4];
    const size_t count = (text.size() - 1) / 2;
    for (size_t i = 0; i < count; ++i) {
        const int hi = HexDigit(text[1 + 2 * i]), lo = HexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    if (count == 3)
        return Color{bytes[0], bytes[1], bytes[2], 1.0f};
    // The eight-digit form puts alpha first: "#80ff0000" gives a = 128/255, about 0.5, and r = 1.
    return Color{bytes[1], bytes[2], bytes[3], bytes[0]};
}

Color Color::Gray() const {
    // The weights add up to 1, so white stays white.
    const float l = 0.299f * r + 0.587f * g + 0.114f * b;
    return {l, l, l, a};
}

}  // namespace gui
