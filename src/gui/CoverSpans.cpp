#include "gui/CoverSpans.h"

#include <climits>

namespace gui {

CoverSpans::CoverSpans(std::span<const PixelBox> covers, const SDL_Rect& area) {
    const PixelBox box = PixelBox::Of(area);
    // The covers hiding most of the area, largest first.
    std::array<long long, kKept> hides{};
    for (const PixelBox& c : covers) {
        const long long a = c.Intersect(box).area();
        if (a == 0 || (_count == kKept && a <= hides[kKept - 1]))
            continue;
        int at = std::min(_count, kKept - 1);
        _count = std::min(_count + 1, kKept);
        for (; at > 0 && hides[at - 1] < a; --at) {
            hides[at] = hides[at - 1];
            _covers[at] = _covers[at - 1];
        }
        hides[at] = a;
        _covers[at] = c;
    }
}

bool CoverSpans::Row(int y) {
    if (y >= _from && y < _to)
        return _runs > 0;
    _runs = 0;
    _from = y;
    _to = INT_MAX;
    for (int i = 0; i < _count; ++i) {
        const PixelBox& c = _covers[i];
        // The runs hold until a cover starts or ends.
        if (c.y0 > y) {
            _to = std::min(_to, c.y0);
            continue;
        }
        if (c.y1 <= y)
            continue;
        _to = std::min(_to, c.y1);
        // Insert in order of the left end, then merge with overlapping neighbours.
        int at = _runs++;
        for (; at > 0 && _row[at - 1].x0 > c.x0; --at) _row[at] = _row[at - 1];
        _row[at] = {c.x0, c.x1};
    }
    int merged = 0;
    for (int i = 0; i < _runs; ++i) {
        if (merged > 0 && _row[i].x0 <= _row[merged - 1].x1)
            _row[merged - 1].x1 = std::max(_row[merged - 1].x1, _row[i].x1);
        else
            _row[merged++] = _row[i];
    }
    _runs = merged;
    return _runs > 0;
}

}  // namespace gui
