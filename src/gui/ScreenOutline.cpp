/*
 * Derives from one outline what filling and stroking need, and keeps each result in mutable
 * members so that const callers can share it. Asking for another width replaces the kept result,
 * so a reference handed out earlier then shows the new points.
 */
#include "gui/ScreenOutline.h"

#include <algorithm>
#include <cmath>

#include "gui/Painter.h"

namespace gui {

const std::vector<glm::vec2>& ScreenOutline::Grown(float width) const {
    if (_grown.empty() || _grownBy != width) {
        _grown = Grow(_points, width);
        _grownBy = width;
    }
    return _grown;
}

const std::vector<std::vector<glm::vec2>>& ScreenOutline::Stroke(float width) const {
    if (_stroke.empty() || _strokeWidth != width) {
        std::vector<glm::vec2> loop = Dedupe(_points);
        std::vector<glm::vec2> inner = Grow(loop, -width);
        std::reverse(inner.begin(), inner.end());
        _stroke = {std::move(loop), std::move(inner)};
        _strokeWidth = width;
    }
    return _stroke;
}

std::vector<glm::vec2> ScreenOutline::Dedupe(const std::vector<glm::vec2>& loop) {
    auto same = [](glm::vec2 a, glm::vec2 b) {
        return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) <= 0.01f;
    };
    std::vector<glm::vec2> out;
    out.reserve(loop.size());
    for (const glm::vec2& p : loop) {
        // Compares with the last point kept, not the last one read, so a run of tiny steps still
        // yields a point once it has moved far enough.
        if (out.empty() || !same(p, out.back()))
            out.push_back(p);
    }
    while (out.size() > 1 && same(out.front(), out.back())) out.pop_back();
    return out;
}

}  // namespace gui
