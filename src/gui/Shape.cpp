/*
 * Draws a rectangle, ellipse or polygon as a soft sprite or a sharp fill, with any stroke on top.
 * The setters store parameters and drop the caches; Draw then picks the path, and both paths start
 * from the local points that Outline makes. Soft sprites are kept without regard to screen
 * position and sharp outlines with it. OnScreen has to run before DrawSharp, which reads the fan
 * left in _drawn.
 */
#include "gui/Shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gui/Painter.h"
#include "gui/SoftSprites.h"

namespace gui {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Allows about three pixels of arc per segment: a quarter turn at radius 12 is 18.8 pixels long,
// so it gets 7.
int ArcSegments(float radiusPx, float sweep) {
    return std::clamp(static_cast<int>(std::ceil(radiusPx * sweep / 3.0f)), 2, 64);
}

bool PointInPolygon(glm::vec2 p, const std::vector<glm::vec2>& poly) {
    bool inside = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const glm::vec2 a = poly[i], b = poly[j];
        // Each edge crossed by a ray going right from p flips the answer. Level edges fail the
        // first test, so the division never meets a zero height, and a vertex at p's height isn't
        // counted twice where the outline passes through it.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside;
}

// Joins point 0 to the edges that follow, which suits convex outlines such as the rectangle and
// ellipse; polygons are triangulated instead. Four points give 0,1,2 and 0,2,3, and fewer than
// three give nothing.
std::vector<int> Fan(size_t n) {
    std::vector<int> out;
    for (size_t i = 1; i + 1 < n; ++i) {
        out.insert(out.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    }
    return out;
}

}  // namespace

void Shape::DrawRect(float lineSize, Color lineColor, Color fillColor, float cornerRadius) {
    _kind = Kind::Rect;
    _lineSize = lineSize;
    _line = lineColor;
    _fill = fillColor;
    _radius = cornerRadius;
    Invalidate();
}

void Shape::DrawEllipse(float lineSize, Color lineColor, Color fillColor) {
    _kind = Kind::Ellipse;
    _lineSize = lineSize;
    _line = lineColor;
    _fill = fillColor;
    Invalidate();
}

void Shape::DrawPolygon(std::vector<glm::vec2> points, Color fillColor, float lineSize,
                        Color lineColor) {
    _kind = Kind::Polygon;
    _points = std::move(points);
    _fill = fillColor;
    _lineSize = lineSize;
    _line = lineColor;
    Invalidate();
}

void Shape::Clear() {
    _kind = Kind::None;
    _points.clear();
    Invalidate();
}

std::vector<glm::vec2> Shape::Outline(float pixelScale) const {
    std::vector<glm::vec2> out;
    const float w = width(), h = height();
    switch (_kind) {
        case Kind::None:
            break;
        case Kind::Polygon:
            out = _points;
            break;
        case Kind::Rect: {
            // Limits the radius to half the shorter side so that arcs can't overlap: 30 on a 100
            // by 40 box becomes 20.
            const float r = std::clamp(_radius, 0.0f, std::min(w, h) * 0.5f);
            if (r <= 0) {
                out = {{0, 0}, {w, 0}, {w, h}, {0, h}};
                break;
            }
            const int seg = ArcSegments(r * pixelScale, kPi / 2);
            const glm::vec2 centers[4] = {{w - r, r}, {w - r, h - r}, {r, h - r}, {r, r}};
            for (int corner = 0; corner < 4; ++corner) {
                // Starts at the top of the top-right corner and, with y pointing down, goes
                // clockwise. Both ends of an arc are emitted, so arcs that meet repeat a point.
                const float start = -kPi / 2 + corner * kPi / 2;
                for (int i = 0; i <= seg; ++i) {
                    const float t = start + (kPi / 2) * i / seg;
                    out.push_back(centers[corner] + r * glm::vec2{std::cos(t), std::sin(t)});
                }
            }
            break;
        }
        case Kind::Ellipse: {
            const float rx = w * 0.5f, ry = h * 0.5f;
            const int seg =
                std::clamp(ArcSegments(std::max(rx, ry) * pixelScale, 2 * kPi), 12, 160);
            // Stops short of the full turn, whose point would repeat the first.
            for (int i = 0; i < seg; ++i) {
                const float t = 2 * kPi * i / seg;
                out.push_back({rx + rx * std::cos(t), ry + ry * std::sin(t)});
            }
            break;
        }
    }
    return out;
}

bool Shape::HitTestLocal(glm::vec2 local) const {
    switch (_kind) {
        case Kind::Polygon:
            return _points.size() >= 3 && PointInPolygon(local, _points);
        case Kind::Ellipse: {
            const float rx = width() * 0.5f, ry = height() * 0.5f;
            if (rx <= 0 || ry <= 0)
                return false;
            const float dx = (local.x - rx) / rx, dy = (local.y - ry) / ry;
            return dx * dx + dy * dy <= 1.0f;
        }
        default:
            return Node::HitTestLocal(local);
    }
}

void Shape::DrawSoft(Painter& painter, const Affine& toScreen, Color fill, float fringe,
                     float alpha) {
    // Kind, radius and polygon points need no place in this comparison, because changing them goes
    // through Invalidate, which empties _soft. Alpha is applied when the sprite is drawn, so a
    // fade reuses the raster.
    const Affine linear = toScreen.Linear();
    const bool same = _soft.linear == linear && _soft.size == size() && _soft.color == fill &&
                      _soft.fringe == fringe;
    if (!same || !_soft.sprite) {
        // Made without the move, so the pixels are the same wherever the shape stands.
        std::vector<glm::vec2> outline = Outline(toScreen.MaxScale());
        for (glm::vec2& p : outline) p = linear.Apply(p);
        _soft = {linear, size(), fill, fringe, SoftSprites::Get(outline, fill, fringe)};
    }
    const SDL_Point at{static_cast<int>(std::lround(toScreen.tx)),
                       static_cast<int>(std::lround(toScreen.ty))};
    painter.DrawSprite(*_soft.sprite, at, alpha);
}

void Shape::Draw(Painter& painter, const Affine& toScreen, float alpha, bool grayed) {
    if (_kind == Kind::None)
        return;
    const float pixelScale = toScreen.MaxScale();
    // The feather is in design units, so the scale helps decide the path: a feather of 1 is sharp
    // at scale 1 and soft at scale 2.
    const float fringe = std::max(1.0f, _feather * pixelScale);
    const bool soft =
        fringe > 1.5f && _fill.a > 0 && (_kind != Kind::Polygon || _points.size() >= 3);
    if (soft) {
        DrawSoft(painter, toScreen, grayed ? _fill.Gray() : _fill, fringe, alpha);
        if (_lineSize <= 0)
            return;
    }
    // The sharp fill and the stroke share one outline on screen.
    const ScreenOutline& outline = OnScreen(toScreen);
    if (outline.points().size() < 3)
        return;
    if (!soft)
        DrawSharp(painter, outline, alpha, grayed);
    if (_lineSize > 0) {
        Color line = grayed ? _line.Gray() : _line;
        line.a *= alpha;
        painter.StrokeOutline(outline, _lineSize * pixelScale, line);
    }
}

// An opaque, unturned, sharp rectangle paints solid every pixel wholly inside it, and inside
// round corners every pixel of the rectangle inset to where the corners' arcs cross their
// diagonals (with a pixel to spare for the arcs' chords).
PixelBox Shape::OpaqueBox(const Affine& toScreen, float alpha) const {
    if (_kind != Kind::Rect || _fill.a < 1 || alpha < 1 || toScreen.b != 0 || toScreen.c != 0 ||
        _feather * toScreen.MaxScale() > 1.5f)
        return {};
    const glm::vec2 p0 = toScreen.Apply({0, 0}), p1 = toScreen.Apply(size());
    const float r = std::clamp(_radius, 0.0f, std::min(width(), height()) * 0.5f);
    // At 45 degrees an arc lies r * (1 - 0.707) in from both sides. Radius 20 at scale 1 gives an
    // inset of 6.86, so a side from 0 to 100 keeps 7 to 93.
    const float inset =
        r > 0 ? r * toScreen.MaxScale() * (1 - std::numbers::sqrt2_v<float> / 2) + 1 : 0.0f;
    // Rounds inward so that partly covered border pixels stay out; min and max keep the corners in
    // order when the transform mirrors.
    const PixelBox box{static_cast<int>(std::ceil(std::min(p0.x, p1.x) + inset)),
                       static_cast<int>(std::ceil(std::min(p0.y, p1.y) + inset)),
                       static_cast<int>(std::floor(std::max(p0.x, p1.x) - inset)),
                       static_cast<int>(std::floor(std::max(p0.y, p1.y) - inset))};
    return box.empty() ? PixelBox{} : box;
}

const ScreenOutline& Shape::OnScreen(const Affine& toScreen) {
    if (_drawn.made && _drawn.toScreen == toScreen && _drawn.size == size())
        return _drawn.outline;
    std::vector<glm::vec2> points = Outline(toScreen.MaxScale());
    for (glm::vec2& p : points) p = toScreen.Apply(p);
    std::vector<int> fan = _kind == Kind::Polygon ? std::vector<int>{} : Fan(points.size());
    _drawn = {toScreen, size(), true, ScreenOutline(std::move(points)), std::move(fan)};
    return _drawn.outline;
}

void Shape::DrawSharp(Painter& painter, const ScreenOutline& outline, float alpha, bool grayed) {
    // The triangles come from the local points but index the screen points too, because OnScreen
    // keeps their order and number. They therefore outlast transform changes.
    if (_kind == Kind::Polygon && _triangles.empty())
        _triangles = Triangulate(_points);
    Color fill = grayed ? _fill.Gray() : _fill;
    fill.a *= alpha;
    painter.FillOutline(outline, _kind == Kind::Polygon ? _triangles : _drawn.fan, fill);
}

}  // namespace gui
