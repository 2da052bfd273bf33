#pragma once
// A rectangle of window pixels, [x0, x1) by [y0, y1); empty when it covers nothing. The stage
// keeps what each node drew last as one, and the frame's changed region as their union.
#include <SDL_rect.h>

#include <algorithm>

namespace gui {

struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;

    static PixelBox Of(const SDL_Rect& r) { return {r.x, r.y, r.x + r.w, r.y + r.h}; }
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
    SDL_Rect rect() const { return {x0, y0, x1 - x0, y1 - y0}; }
    void Add(const PixelBox& b) {
        if (b.empty())
            return;
        if (empty()) {
            *this = b;
            return;
        }
        x0 = std::min(x0, b.x0), y0 = std::min(y0, b.y0);
        x1 = std::max(x1, b.x1), y1 = std::max(y1, b.y1);
    }
    PixelBox Intersect(const PixelBox& b) const {
        PixelBox out{std::max(x0, b.x0), std::max(y0, b.y0), std::min(x1, b.x1),
                     std::min(y1, b.y1)};
        return out.empty() ? PixelBox{} : out;
    }
    bool Overlaps(const PixelBox& b) const { return !Intersect(b).empty(); }
    bool Contains(const PixelBox& b) const {
        return b.x0 >= x0 && b.y0 >= y0 && b.x1 <= x1 && b.y1 <= y1;
    }
    bool operator==(const PixelBox&) const = default;
};

}  // namespace gui
