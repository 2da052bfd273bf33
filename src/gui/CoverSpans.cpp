#include "gui/CoverSpans.h"

namespace gui {

CoverSpans::CoverSpans(std::span<const PixelBox> covers, const SDL_Rect& area) {
    const PixelBox box = PixelBox::Of(area);
    for (const PixelBox& c : covers) {
        if (_count == kKept)
            break;
        if (c.Overlaps(box))
            _covers[_count++] = c;
    }
}

bool CoverSpans::Row(int y) {
    _runs = 0;
    for (int i = 0; i < _count; ++i) {
        const PixelBox& c = _covers[i];
        if (y < c.y0 || y >= c.y1)
            continue;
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
