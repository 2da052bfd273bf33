#pragma once
// Boxes of window pixels that something drawn later paints solid, seen a row at a time: which
// parts of a run of pixels still need writing. Writing there would be painted over, so fills and
// sprites leave those parts.
#include <SDL_rect.h>

#include <algorithm>
#include <array>
#include <span>

#include "gui/PixelBox.h"

namespace gui {

class CoverSpans {
  public:
    // The covers that hide most of `area` (a few are kept: leaving out one only writes more).
    CoverSpans(std::span<const PixelBox> covers, const SDL_Rect& area);
    bool empty() const { return _count == 0; }
    // Selects row `y`; false when nothing on it is covered.
    bool Row(int y);
    // Calls write(a, b) for each part of [x0, x1) on the selected row that is not covered.
    template <class Write>
    void Uncovered(int x0, int x1, Write&& write) const {
        for (int i = 0; i < _runs && x0 < x1; ++i) {
            const Run& r = _row[i];
            if (r.x1 <= x0)
                continue;
            if (r.x0 >= x1)
                break;
            if (r.x0 > x0)
                write(x0, r.x0);
            x0 = std::max(x0, r.x1);
        }
        if (x0 < x1)
            write(x0, x1);
    }

  private:
    static constexpr int kKept = 8;
    struct Run {
        int x0, x1;
    };
    std::array<PixelBox, kKept> _covers{};
    int _count = 0;
    std::array<Run, kKept> _row{};  // the selected row's covered runs, merged, left to right
    int _runs = 0;
    int _from = 0, _to = 0;  // the rows from the last selected one on that have the same runs
};

}  // namespace gui
