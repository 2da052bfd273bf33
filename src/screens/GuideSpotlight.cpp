#include "screens/GuideSpotlight.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/geometric.hpp>

#include "gui/Affine.h"
#include "gui/Painter.h"

namespace {

constexpr float kPi = 3.14159265358979f;

float AngleAround(glm::vec2 centre, glm::vec2 p) {
    return std::atan2(p.y - centre.y, p.x - centre.x);
}

// Where the ray from `centre` (inside the box) through `p` leaves the box [0, size].
glm::vec2 OnBox(glm::vec2 centre, glm::vec2 p, glm::vec2 size) {
    const glm::vec2 d = p - centre;
    float t = 1e30f;
    if (d.x > 0)
        t = std::min(t, (size.x - centre.x) / d.x);
    if (d.x < 0)
        t = std::min(t, -centre.x / d.x);
    if (d.y > 0)
        t = std::min(t, (size.y - centre.y) / d.y);
    if (d.y < 0)
        t = std::min(t, -centre.y / d.y);
    return centre + d * t;
}

// The rounded rectangle's outline by increasing angle around its centre, with a point on each
// ray towards a corner of the box, so that every piece between hole and box edge is a simple quad.
std::vector<glm::vec2> HoleOutline(glm::vec4 rect, float radius, glm::vec2 size, float pixelScale) {
    const float r = std::clamp(radius, 0.0f, std::min(rect.z, rect.w) * 0.5f);
    const int seg = std::max(2, static_cast<int>(std::ceil(r * pixelScale / 4)));
    const glm::vec2 centres[4] = {{rect.x + rect.z - r, rect.y + rect.w - r},
                                  {rect.x + r, rect.y + rect.w - r},
                                  {rect.x + r, rect.y + r},
                                  {rect.x + rect.z - r, rect.y + r}};
    std::vector<glm::vec2> outline;
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= seg; ++i) {
            const float t = corner * kPi / 2 + (kPi / 2) * i / seg;
            outline.push_back(centres[corner] + r * glm::vec2{std::cos(t), std::sin(t)});
        }
    const glm::vec2 c{rect.x + rect.z / 2, rect.y + rect.w / 2};
    for (glm::vec2 k : {glm::vec2{0, 0}, glm::vec2{size.x, 0}, size, glm::vec2{0, size.y}}) {
        const glm::vec2 d = k - c;
        const size_t n = outline.size();
        for (size_t i = 0; i < n; ++i) {
            const glm::vec2 a = outline[i] - c, b = outline[(i + 1) % n] - c;
            const float da = d.x * a.y - d.y * a.x, db = d.x * b.y - d.y * b.x;
            if (da * db > 0 || glm::dot(a + b, d) <= 0 || da == db)
                continue;
            outline.insert(outline.begin() + static_cast<long>(i) + 1,
                           c + a + (b - a) * (da / (da - db)));
            break;
        }
    }
    std::sort(outline.begin(), outline.end(),
              [c](glm::vec2 p, glm::vec2 q) { return AngleAround(c, p) < AngleAround(c, q); });
    return outline;
}

}  // namespace

void GuideSpotlight::SetHole(glm::vec4 rect, float radius) {
    _hole = rect;
    _radius = radius;
    MarkDirty();
}

void GuideSpotlight::Draw(gui::Painter& painter, const gui::Affine& toScreen, float alpha,
                          bool grayed) {
    gui::Color fill = grayed ? _color.Gray() : _color;
    fill.a *= alpha;
    const glm::vec2 size{width(), height()};
    const bool inside = _hole.x > 0 && _hole.y > 0 && _hole.z > 0 && _hole.w > 0 &&
                        _hole.x + _hole.z < size.x && _hole.y + _hole.w < size.y;
    if (!inside) {
        const std::vector<glm::vec2> box = {toScreen.Apply({0, 0}), toScreen.Apply({size.x, 0}),
                                            toScreen.Apply(size), toScreen.Apply({0, size.y})};
        painter.FillTriangles(box, {0, 1, 2, 0, 2, 3}, fill, box, 0);
        return;
    }
    const std::vector<glm::vec2> hole = HoleOutline(_hole, _radius, size, toScreen.MaxScale());
    const glm::vec2 c{_hole.x + _hole.z / 2, _hole.y + _hole.w / 2};
    const int m = static_cast<int>(hole.size());
    // One loop: the box edge through every ray's end, in to the hole, round it the other way
    // and out again on the same line (the two bridge edges cancel). Its points double as the
    // vertices of the quads between hole and box edge.
    std::vector<glm::vec2> loop;
    for (glm::vec2 h : hole) loop.push_back(OnBox(c, h, size));
    loop.push_back(loop[0]);
    loop.push_back(hole[0]);
    for (int i = m - 1; i >= 1; --i) loop.push_back(hole[i]);
    loop.push_back(hole[0]);
    auto holeIndex = [m](int i) { return i == 0 ? m + 1 : 2 * m + 1 - i; };
    std::vector<int> indices;
    for (int i = 0; i < m; ++i) {
        const int j = (i + 1) % m;
        indices.insert(indices.end(), {i, j, holeIndex(j), i, holeIndex(j), holeIndex(i)});
    }
    for (glm::vec2& p : loop) p = toScreen.Apply(p);
    // No soft fringe: it would darken the bridge; the ring drawn over the hole's edge hides it.
    painter.FillTriangles(loop, indices, fill, loop, 0);
}
