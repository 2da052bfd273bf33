#include "gui/Painter.h"

#include <algorithm>
#include <cmath>

namespace gui {

namespace {

SDL_Color ToSDL(Color c) {
    auto byte = [](float v) {
        return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

float SignedArea(const std::vector<glm::vec2>& p) {
    float area = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const glm::vec2& a = p[i];
        const glm::vec2& b = p[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // Counter-clockwise (positive area) triangle; points on the edges count as inside.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

glm::vec2 Normalized(glm::vec2 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 0 ? v / len : glm::vec2{0, 0};
}

// Drops repeated points (corner arcs that meet), which would give edges without a direction.
std::vector<glm::vec2> Dedupe(const std::vector<glm::vec2>& loop) {
    auto same = [](glm::vec2 a, glm::vec2 b) {
        return std::fabs(a.x - b.x) + std::fabs(a.y - b.y) <= 0.01f;
    };
    std::vector<glm::vec2> out;
    out.reserve(loop.size());
    for (const glm::vec2& p : loop) {
        if (out.empty() || !same(p, out.back()))
            out.push_back(p);
    }
    while (out.size() > 1 && same(out.front(), out.back())) out.pop_back();
    return out;
}

}  // namespace

std::vector<int> Triangulate(const std::vector<glm::vec2>& polygon) {
    std::vector<int> out;
    const int n = static_cast<int>(polygon.size());
    if (n < 3)
        return out;
    const float area = SignedArea(polygon);
    if (area == 0)
        return out;
    std::vector<int> v(n);
    for (int i = 0; i < n; ++i) v[i] = area > 0 ? i : n - 1 - i;  // work counter-clockwise
    out.reserve((n - 2) * 3);
    int guard = 2 * n * n;
    while (v.size() > 3 && guard-- > 0) {
        const int m = static_cast<int>(v.size());
        bool clipped = false;
        for (int i = 0; i < m; ++i) {
            const int ia = v[(i + m - 1) % m], ib = v[i], ic = v[(i + 1) % m];
            const glm::vec2 a = polygon[ia], b = polygon[ib], c = polygon[ic];
            if (Cross(a, b, c) <= 0)
                continue;  // reflex or flat corner: not an ear
            bool empty = true;
            for (int j = 0; j < m && empty; ++j) {
                const int k = v[j];
                if (k == ia || k == ib || k == ic)
                    continue;
                const glm::vec2 p = polygon[k];
                if (p == a || p == b || p == c)
                    continue;
                empty = !InTriangle(p, a, b, c);
            }
            if (!empty)
                continue;
            out.insert(out.end(), {ia, ib, ic});
            v.erase(v.begin() + i);
            clipped = true;
            break;
        }
        if (!clipped) {
            // Only flat or self-touching corners remain: drop the flattest to go on.
            int best = 0;
            float bestCross = INFINITY;
            for (int i = 0; i < m; ++i) {
                const float cr = std::fabs(
                    Cross(polygon[v[(i + m - 1) % m]], polygon[v[i]], polygon[v[(i + 1) % m]]));
                if (cr < bestCross)
                    bestCross = cr, best = i;
            }
            v.erase(v.begin() + best);
        }
    }
    if (v.size() == 3 && Cross(polygon[v[0]], polygon[v[1]], polygon[v[2]]) > 0) {
        out.insert(out.end(), {v[0], v[1], v[2]});
    }
    return out;
}

int Painter::AddVertex(glm::vec2 p, const SDL_Color& c) {
    _vertices.push_back({{p.x, p.y}, c, {0, 0}});
    return static_cast<int>(_vertices.size()) - 1;
}

void Painter::FillTriangles(const std::vector<glm::vec2>& points, const std::vector<int>& indices,
                            Color color, const std::vector<glm::vec2>& outline, float fringe) {
    if (color.a <= 0)
        return;
    const SDL_Color c = ToSDL(color);
    // Opaque fills skip blending, which the software renderer does per pixel.
    UseBlend(c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    const int base = static_cast<int>(_vertices.size());
    for (const glm::vec2& p : points) AddVertex(p, c);
    for (int i : indices) _indices.push_back(base + i);
    if (!outline.empty() && fringe > 0) {
        UseBlend(SDL_BLENDMODE_BLEND);
        AddFringe(outline, color, fringe);
    }
}

void Painter::UseBlend(SDL_BlendMode mode) {
    if (mode == _blend)
        return;
    Flush();
    _blend = mode;
}

void Painter::AddFringe(const std::vector<glm::vec2>& loop, Color color, float width) {
    const std::vector<glm::vec2> outline = Dedupe(loop);
    const size_t n = outline.size();
    if (n < 3)
        return;
    const float sign = SignedArea(outline) > 0 ? 1.0f : -1.0f;
    std::vector<glm::vec2> edgeNormal(n);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 e = outline[(i + 1) % n] - outline[i];
        edgeNormal[i] = Normalized(glm::vec2{e.y, -e.x}) * sign;
    }
    const SDL_Color inner = ToSDL(color);
    const SDL_Color outer = ToSDL(color.WithAlpha(0));
    const int base = static_cast<int>(_vertices.size());
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 n1 = edgeNormal[(i + n - 1) % n], n2 = edgeNormal[i];
        glm::vec2 m = Normalized(n1 + n2);
        const float cosHalf = m.x * n2.x + m.y * n2.y;
        const float miter = cosHalf > 0.34f ? 1.0f / cosHalf : 2.9f;  // cap sharp spikes
        if (m == glm::vec2{0, 0})
            m = n2;
        AddVertex(outline[i], inner);
        AddVertex(outline[i] + m * (width * miter), outer);
    }
    for (size_t i = 0; i < n; ++i) {
        const int a = base + static_cast<int>(2 * i),
                  b = base + static_cast<int>(2 * ((i + 1) % n));
        _indices.insert(_indices.end(), {a, a + 1, b, b, a + 1, b + 1});
    }
}

void Painter::FillPolygon(const std::vector<glm::vec2>& polygon, Color color, float fringe) {
    FillTriangles(polygon, Triangulate(polygon), color, polygon, fringe);
}

void Painter::StrokeLoop(const std::vector<glm::vec2>& input, float width, Color color) {
    UseBlend(SDL_BLENDMODE_BLEND);
    const std::vector<glm::vec2> loop = Dedupe(input);
    const size_t n = loop.size();
    if (n < 2 || width <= 0 || color.a <= 0)
        return;
    const SDL_Color c = ToSDL(color);
    const int base = static_cast<int>(_vertices.size());
    const float sign = SignedArea(loop) > 0 ? 1.0f : -1.0f;
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 e1 = loop[i] - loop[(i + n - 1) % n], e2 = loop[(i + 1) % n] - loop[i];
        const glm::vec2 n1 = Normalized({e1.y, -e1.x}), n2 = Normalized({e2.y, -e2.x});
        glm::vec2 m = Normalized(n1 + n2);
        if (m == glm::vec2{0, 0})
            m = n2;
        const float cosHalf = m.x * n2.x + m.y * n2.y;
        const float miter = cosHalf > 0.34f ? 1.0f / cosHalf : 2.9f;
        // The stroke lies inside the shape's edge.
        AddVertex(loop[i], c);
        AddVertex(loop[i] - m * (sign * width * miter), c);
    }
    for (size_t i = 0; i < n; ++i) {
        const int a = base + static_cast<int>(2 * i),
                  b = base + static_cast<int>(2 * ((i + 1) % n));
        _indices.insert(_indices.end(), {a, a + 1, b, b, a + 1, b + 1});
    }
    AddFringe(loop, color, 1.0f);
}

void Painter::Flush() {
    if (_indices.empty()) {
        _vertices.clear();
        return;
    }
    SDL_SetRenderDrawBlendMode(_renderer, _blend);
    SDL_RenderGeometry(_renderer, nullptr, _vertices.data(), static_cast<int>(_vertices.size()),
                       _indices.data(), static_cast<int>(_indices.size()));
    _vertices.clear();
    _indices.clear();
}

void Painter::DrawTexture(SDL_Texture* texture, const glm::vec2 quad[4], Color tint,
                          const SDL_FRect* uv, SDL_BlendMode blend) {
    if (!texture || tint.a <= 0)
        return;
    Flush();
    const SDL_Color c = ToSDL(tint);
    const SDL_FRect full{0, 0, 1, 1};
    const SDL_FRect& r = uv ? *uv : full;
    const SDL_FPoint tex[4] = {
        {r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {{quad[i].x, quad[i].y}, c, tex[i]};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetTextureBlendMode(texture, blend);
    SDL_RenderGeometry(_renderer, texture, v, 4, idx, 6);
}

void Painter::PushClip(const SDL_Rect& rect) {
    Flush();
    SDL_Rect r = rect;
    if (!_clips.empty()) {
        SDL_Rect out;
        if (!SDL_IntersectRect(&_clips.back(), &rect, &out))
            out = {rect.x, rect.y, 0, 0};
        r = out;
    }
    _clips.push_back(r);
    ApplyClip();
}

void Painter::PopClip() {
    Flush();
    if (!_clips.empty())
        _clips.pop_back();
    ApplyClip();
}

void Painter::ApplyClip() {
    SDL_RenderSetClipRect(_renderer, _clips.empty() ? nullptr : &_clips.back());
}

}  // namespace gui
