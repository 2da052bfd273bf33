#include "gui/CoverageRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/common.hpp>

#include "gui/CoverSpans.h"
#include "gui/WideLoop.h"

namespace gui {

namespace {

// A pixel inside every edge sums its cells to one up to rounding; it is painted solid, so that an
// opaque fill hides what is beneath it exactly.
constexpr float kWhole = 1.0f - 1.0f / 512;

// Integer "over" of a colour with a coverage of c / 256, two channels at a time.
inline Uint32 Over(Uint32 d, Uint32 srcRB, Uint32 srcG, Uint32 c) {
    const Uint32 k = 256 - c;
    const Uint32 rb = ((srcRB * c + (d & 0xFF00FFu) * k) >> 8) & 0xFF00FFu;
    const Uint32 g = ((srcG * c + (d & 0x00FF00u) * k) >> 8) & 0x00FF00u;
    const Uint32 a = std::min((d >> 24) + (((255 - (d >> 24)) * c) >> 8), 255u);
    return a << 24 | rb | g;
}

GUI_WIDE_LOOP void OverRun(Uint32* out, int n, Uint32 srcRB, Uint32 srcG, Uint32 c) {
    for (int i = 0; i < n; ++i) out[i] = Over(out[i], srcRB, srcG, c);
}

GUI_WIDE_LOOP void SolidRun(Uint32* out, int n, Uint32 solid) {
    for (int i = 0; i < n; ++i) out[i] = solid;
}

// Writes one row of a fill at a coverage: inside the mask's columns, outside what is covered.
// Columns are the fill's cells (window column originX + cell).
struct Pen {
    Uint32 solid, srcRB, srcG;
    int mx0, mx1;
    int originX;
    CoverSpans& spans;
    Uint32* out = nullptr;  // the row's first cell
    bool covered = false;   // the row has covered runs

    void Row(Uint32* rowOut, int windowY) {
        out = rowOut;
        covered = !spans.empty() && spans.Row(windowY);
    }
    // Cells [from, to) at coverage c (inlined: fills call it for every edge cell).
    [[gnu::always_inline]] void Paint(int from, int to, Uint32 c) const {
        const int a = std::max(from, mx0), b = std::min(to, mx1);
        if (a >= b || c == 0)
            return;
        if (covered)
            PaintAround(a, b, c);
        else
            Write(a, b, c);
    }
    [[gnu::noinline]] void PaintAround(int a, int b, Uint32 c) const {
        spans.Uncovered(originX + a, originX + b,
                        [&](int u, int v) { Write(u - originX, v - originX, c); });
    }
    [[gnu::always_inline]] void Write(int a, int b, Uint32 c) const {
        if (c >= 256) {
            SolidRun(out + a, b - a, solid);
        } else if (b - a < 8) {  // an edge's pixels: not worth a call
            for (int k = a; k < b; ++k) out[k] = Over(out[k], srcRB, srcG, c);
        } else {
            OverRun(out + a, b - a, srcRB, srcG, c);
        }
    }
};

// A pixel's share of a coverage in `alpha` 256ths.
inline Uint32 Share(float cover, float alpha) {
    return static_cast<Uint32>((cover >= kWhole ? 1.0f : cover) * alpha);
}

// Whether the loops are one rectangle with edges along the axes (its corners then in lo, hi).
bool AxisBox(const std::vector<std::vector<glm::vec2>>& loops, glm::vec2& lo, glm::vec2& hi) {
    if (loops.size() != 1 || loops[0].size() != 4)
        return false;
    const std::vector<glm::vec2>& p = loops[0];
    constexpr float kStraight = 1e-3f;
    auto along = [&](int i, bool vertical) {
        const glm::vec2 d = p[(i + 1) % 4] - p[i];
        return std::fabs(vertical ? d.x : d.y) <= kStraight;
    };
    const bool first = along(0, true);
    for (int i = 0; i < 4; ++i) {
        if (!along(i, (i % 2 == 0) == first))
            return false;
    }
    lo = glm::min(glm::min(p[0], p[1]), glm::min(p[2], p[3]));
    hi = glm::max(glm::max(p[0], p[1]), glm::max(p[2], p[3]));
    return true;
}

// How much of the pixel [i, i + 1) lies in [lo, hi).
inline float Overlap(int i, float lo, float hi) {
    return std::max(0.0f,
                    std::min(static_cast<float>(i + 1), hi) - std::max(static_cast<float>(i), lo));
}

// The cells every fill accumulates into, kept zero between fills: a fill clears only the cells
// its edges touched instead of its whole box.
std::vector<float>& Cells(size_t count) {
    thread_local std::vector<float> cells;
    if (cells.size() < count)
        cells.resize(count, 0.0f);
    return cells;
}

}  // namespace

// Deposits the signed area a line adds to each cell it crosses; a running sum along a row then
// gives each pixel's coverage.
void CoverageRaster::Line(glm::vec2 p0, glm::vec2 p1, int w, int h) {
    if (std::fabs(p0.y - p1.y) <= 1e-6f)
        return;
    float dir = 1.0f;
    if (p0.y > p1.y) {
        std::swap(p0, p1);
        dir = -1.0f;
    }
    if (p0.x == p1.x) {
        VerticalLine(p0, p1, dir, w, h);
        return;
    }
    const float dxdy = (p1.x - p0.x) / (p1.y - p0.y);
    float x = p0.x;
    int y0 = static_cast<int>(std::floor(p0.y));
    if (y0 < 0) {
        x -= p0.y * dxdy;
        y0 = 0;
    }
    const int yEnd = std::min(h, static_cast<int>(std::ceil(p1.y)));
    const int stride = w + 2;
    for (int y = y0; y < yEnd; ++y) {
        float* row = _acc + static_cast<size_t>(y) * stride;
        auto add = [row](int xi, float v) { row[xi] += v; };
        const float dy =
            std::min(static_cast<float>(y + 1), p1.y) - std::max(static_cast<float>(y), p0.y);
        const float xnext = x + dxdy * dy;
        const float d = dy * dir;
        float xa = std::clamp(std::min(x, xnext), 0.0f, static_cast<float>(w));
        float xb = std::clamp(std::max(x, xnext), 0.0f, static_cast<float>(w));
        const float xaFloor = std::floor(xa);
        const int xai = static_cast<int>(xaFloor);
        const float xbCeil = std::ceil(xb);
        const int xbi = static_cast<int>(xbCeil);
        // The cells written: xai to the later of xai + 1 and xbi.
        _segments.push_back({static_cast<std::uint32_t>(y) << 16 | static_cast<std::uint32_t>(xai),
                             std::max(xai + 1, xbi)});
        if (xbi <= xai + 1) {
            const float xmf = 0.5f * (xa + xb) - xaFloor;
            add(xai, d - d * xmf);
            add(xai + 1, d * xmf);
        } else {
            const float s = 1.0f / (xb - xa);
            const float xaf = xa - xaFloor;
            const float a0 = 0.5f * s * (1 - xaf) * (1 - xaf);
            const float xbf = xb - xbCeil + 1;
            const float am = 0.5f * s * xbf * xbf;
            add(xai, d * a0);
            if (xbi == xai + 2) {
                add(xai + 1, d * (1 - a0 - am));
            } else {
                const float a1 = s * (1.5f - xaf);
                add(xai + 1, d * (a1 - a0));
                for (int xi = xai + 2; xi < xbi - 1; ++xi) add(xi, d * s);
                const float a2 = a1 + static_cast<float>(xbi - xai - 3) * s;
                add(xbi - 1, d * (1 - a2 - am));
            }
            add(xbi, d * am);
        }
        x = xnext;
    }
}

// Line's own case for an edge straight down (the sides of boxes and rounded rectangles): the
// same cells and amounts, without the slope's work per row.
void CoverageRaster::VerticalLine(glm::vec2 p0, glm::vec2 p1, float dir, int w, int h) {
    const float x = std::clamp(p0.x, 0.0f, static_cast<float>(w));
    const float xFloor = std::floor(x);
    const int xi = static_cast<int>(xFloor);
    const float xmf = x - xFloor;
    const int y0 = std::max(0, static_cast<int>(std::floor(p0.y)));
    const int yEnd = std::min(h, static_cast<int>(std::ceil(p1.y)));
    const size_t stride = static_cast<size_t>(w) + 2;
    for (int y = y0; y < yEnd; ++y) {
        float* row = _acc + static_cast<size_t>(y) * stride;
        const float dy =
            std::min(static_cast<float>(y + 1), p1.y) - std::max(static_cast<float>(y), p0.y);
        const float d = dy * dir;
        _segments.push_back(
            {static_cast<std::uint32_t>(y) << 16 | static_cast<std::uint32_t>(xi), xi + 1});
        row[xi] += d - d * xmf;
        row[xi + 1] += d * xmf;
    }
}

// A counting sort by row, then each row's few segments from left to right.
void CoverageRaster::SortByRow(int h) {
    _rowStart.assign(static_cast<size_t>(h) + 2, 0);
    for (const Segment& g : _segments) ++_rowStart[(g.key >> 16) + 2];
    for (int y = 2; y < h + 2; ++y) _rowStart[y] += _rowStart[y - 1];
    _sorted.resize(_segments.size());
    for (const Segment& g : _segments) _sorted[_rowStart[(g.key >> 16) + 1]++] = g;
    for (int y = 0; y < h; ++y) {
        Segment* const first = _sorted.data() + _rowStart[y];
        Segment* const last = _sorted.data() + _rowStart[y + 1];
        auto before = [](const Segment& a, const Segment& b) { return a.key < b.key; };
        if (last - first > 16) {
            std::sort(first, last, before);
            continue;
        }
        for (Segment* i = first + 1; i < last; ++i) {
            const Segment v = *i;
            Segment* j = i;
            for (; j > first && before(v, j[-1]); --j) *j = j[-1];
            *j = v;
        }
    }
}

void CoverageRaster::Fill(const std::vector<std::vector<glm::vec2>>& loops, Color color,
                          const SDL_Rect& clip, const SDL_Rect* mask,
                          std::span<const PixelBox> covered) {
    if (color.a <= 0)
        return;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto& loop : loops) {
        for (const glm::vec2& p : loop) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    }
    SDL_Rect box{static_cast<int>(std::floor(x0)), static_cast<int>(std::floor(y0)), 0, 0};
    box.w = static_cast<int>(std::ceil(x1)) - box.x + 1;
    box.h = static_cast<int>(std::ceil(y1)) - box.y + 1;
    SDL_Rect bounds;
    if (!SDL_IntersectRect(&box, &clip, &bounds) || !SDL_IntersectRect(&bounds, &_area, &bounds))
        return;
    const int w = bounds.w, h = bounds.h, stride = w + 2;
    if (stride > 0xFFFF || h > 0xFFFF)
        return;  // a cell is noted as row << 16 | column (frames are far smaller)
    auto byte = [](float v) {
        return static_cast<Uint32>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    const Uint32 solid = 0xFF000000u | byte(color.r) << 16 | byte(color.g) << 8 | byte(color.b);
    const float alpha = std::clamp(color.a, 0.0f, 1.0f) * 256.0f;
    // The mask in the fill's cells: columns [mx0, mx1), rows [my0, my1).
    const int mx0 = mask ? mask->x - bounds.x : 0, mx1 = mask ? mx0 + mask->w : w;
    const int my0 = mask ? mask->y - bounds.y : 0, my1 = mask ? my0 + mask->h : h;
    CoverSpans spans(covered, bounds);
    Pen pen{
        solid, solid & 0xFF00FFu, solid & 0x00FF00u, std::max(mx0, 0), std::min(mx1, w), bounds.x,
        spans};
    auto rowOut = [&](int y) {
        return reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(_pixels) +
                                         (bounds.y - _area.y + y) * _pitch) +
               (bounds.x - _area.x);
    };
    glm::vec2 lo, hi;
    if (AxisBox(loops, lo, hi)) {
        // A pixel's coverage is its share of the box across times its share down.
        const int first = static_cast<int>(std::floor(lo.x)) - bounds.x;
        const int last = static_cast<int>(std::ceil(hi.x)) - 1 - bounds.x;  // the last cell met
        for (int y = std::max(0, my0); y < std::min(h, my1); ++y) {
            const float down = Overlap(bounds.y + y, lo.y, hi.y);
            if (down <= 0)
                continue;
            pen.Row(rowOut(y), bounds.y + y);
            if (first >= last) {
                pen.Paint(first, first + 1, Share(down * (hi.x - lo.x), alpha));
                continue;
            }
            pen.Paint(first, first + 1, Share(down * Overlap(bounds.x + first, lo.x, hi.x), alpha));
            pen.Paint(first + 1, last, Share(down, alpha));
            pen.Paint(last, last + 1, Share(down * Overlap(bounds.x + last, lo.x, hi.x), alpha));
        }
        return;
    }
    _acc = Cells(static_cast<size_t>(stride) * h).data();
    _segments.clear();
    const glm::vec2 origin{static_cast<float>(bounds.x), static_cast<float>(bounds.y)};
    for (const auto& loop : loops) {
        for (size_t i = 0, n = loop.size(); i < n; ++i) {
            Line(loop[i] - origin, loop[(i + 1) % n] - origin, w, h);
        }
    }
    SortByRow(h);
    // Row by row, left to right: the running sum of the cells edges wrote gives each pixel's
    // coverage, which holds between them.
    for (int y = std::max(0, my0); y < std::min(h, my1); ++y) {
        const float* row = _acc + static_cast<size_t>(y) * stride;
        pen.Row(rowOut(y), bounds.y + y);
        float sum = 0;
        Uint32 c = 0;
        int next = 0;  // the first cell not yet summed
        for (Uint32 i = _rowStart[y]; i < _rowStart[y + 1]; ++i) {
            const Segment& g = _sorted[i];
            const int first = std::max(next, static_cast<int>(g.key & 0xFFFFu));
            pen.Paint(next, std::min(first, w), c);
            if (first >= w)
                break;  // past the fill's last column (the later segments too)
            const int last = std::min(g.last, w - 1);
            if (first > last)
                continue;
            for (int x = first; x <= last; ++x) {
                sum += row[x];
                c = Share(std::fabs(sum), alpha);
                pen.Paint(x, x + 1, c);
            }
            next = last + 1;
        }
    }
    for (const Segment& g : _segments) {
        float* row = _acc + static_cast<size_t>(g.key >> 16) * stride;
        std::fill(row + (g.key & 0xFFFFu), row + g.last + 1, 0.0f);
    }
    _acc = nullptr;
}

}  // namespace gui
