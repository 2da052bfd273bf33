/*
 * Draws filled polygons, strokes, sprites and textured quads through an SDL renderer, or straight
 * into the pixels of a canvas surface when one is given. Fills and strokes wait in one of two
 * queues, triangles for SDL_RenderGeometry or paths for the coverage raster that software
 * renderers use. Adding to one queue first flushes the other, and clips, textures and sprites also
 * flush what must stay below them. A probing painter draws nothing: it gathers the touched bounds
 * and, unless it only measures, a hash of the calls.
 */
#include "gui/Painter.h"

#include <algorithm>
#include <cmath>

#include "engine/Teardown.h"
#include "gui/CoverSpans.h"
#include "gui/WideLoop.h"

namespace gui {

namespace {

SDL_Color ToSDL(Color c) {
    auto byte = [](float v) {
        return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

// Shoelace formula. The points (0,0), (1,0), (1,1), (0,1) give +1 and the reverse order gives -1;
// callers use the sign to tell which side of an edge is outside.
float SignedArea(const std::vector<glm::vec2>& p) {
    float area = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        const glm::vec2& a = p[i];
        const glm::vec2& b = p[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

// Twice the signed area of the triangle a, b, c: positive when the turn at b has the same sense as
// a loop of positive SignedArea, zero when the points lie on one line.
float Cross(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool InTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    // Counter-clockwise (positive area) triangle; points on the edges count as inside.
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// A zero vector comes back as zero instead of NaN. The outline code relies on that to notice two
// normals that cancel out.
glm::vec2 Normalized(glm::vec2 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    return len > 0 ? v / len : glm::vec2{0, 0};
}

// Blends premultiplied `src` pixels, scaled by k / 256 (whole: k = 256), over `dst` ones. One
// formula for every pixel (clear and opaque ones come out exact), without branches, so that it
// vectorises.
template <bool whole>
inline void BlendPixels(Uint32* dst, const Uint32* src, int n, Uint32 k) {
    for (int i = 0; i < n; ++i) {
        const Uint32 s = src[i], d = dst[i];
        // Red and blue share one multiplication, since eight free bits lie above each. With k at
        // most 256 the product still fits in 32 bits, and the mask removes the fractions.
        const Uint32 srb = whole ? s & 0xFF00FFu : (((s & 0xFF00FFu) * k) >> 8) & 0xFF00FFu;
        const Uint32 sg = whole ? s & 0x00FF00u : (((s & 0x00FF00u) * k) >> 8) & 0x00FF00u;
        const Uint32 sa = whole ? s >> 24 : ((s >> 24) * k) >> 8;
        const Uint32 inv = 256 - sa - (sa >> 7);  // 0 for opaque, 256 for clear
        // The sum cannot spill into the neighbouring channel as long as `src` is premultiplied,
        // which keeps each colour no larger than its alpha. For alpha 128, `inv` is 127, so a full
        // channel over a full one gives 128 + 126 = 254.
        const Uint32 rb = (srb + (((d & 0xFF00FFu) * inv) >> 8)) & 0xFF00FFu;
        const Uint32 g = (sg + (((d & 0x00FF00u) * inv) >> 8)) & 0x00FF00u;
        const Uint32 a = std::min(255u, sa + (((d >> 24) * inv) >> 8));
        dst[i] = a << 24 | rb | g;
    }
}

GUI_WIDE_LOOP void BlendRow(Uint32* dst, const Uint32* src, int n) {
    BlendPixels<true>(dst, src, n, 256);
}

GUI_WIDE_LOOP void BlendRowScaled(Uint32* dst, const Uint32* src, int n, Uint32 k) {
    BlendPixels<false>(dst, src, n, k);
}

// The read-back of the frame that software-rendered fills are rasterised into, kept for one
// renderer at a time.
struct Target {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    // Holds just the area being filled, in rows without padding, not the whole frame.
    std::vector<Uint32> pixels;
};

// One target is shared by all painters, so switching between renderers recreates it in FlushPaths.
Target& Scratch() {
    static Target target;
    return target;
}

// The pixel box of `points` grown by `margin`.
SDL_Rect Box(const std::vector<glm::vec2>& points, float margin) {
    // An empty box intersects nothing, so Touch ignores it.
    if (points.empty())
        return {0, 0, 0, 0};
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const glm::vec2& p : points) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    const int ix = static_cast<int>(std::floor(x0 - margin));
    const int iy = static_cast<int>(std::floor(y0 - margin));
    // The extra pixel makes the last column and row part of the box. From x 2.3 to 5.1 with margin
    // 1 it starts at 1 and is 7 wide, so it covers columns 1 to 7.
    return {ix, iy, static_cast<int>(std::ceil(x1 + margin)) - ix + 1,
            static_cast<int>(std::ceil(y1 + margin)) - iy + 1};
}

}  // namespace

// With a canvas the renderer counts as pending from the start, so commands queued before this
// painter existed are carried out before the first direct pixel write.
Painter::Painter(SDL_Renderer* renderer, SDL_Surface* canvas)
    : _renderer(renderer), _canvas(canvas), _rendererPending(canvas != nullptr) {}

Painter Painter::Probe(SDL_Renderer* renderer) {
    Painter p(renderer);
    p._probe = true;
    return p;
}

// Like Probe, but Mix then records only that something was drawn, which spares the hashing when
// just the bounds matter.
Painter Painter::Measure(SDL_Renderer* renderer) {
    Painter p = Probe(renderer);
    p._hashing = false;
    return p;
}

// What is queued was meant for the former clip, so it has to go out before the region changes.
void Painter::SetRegion(const PixelBox& region) {
    Flush();
    _hasRegion = true;
    _region = region;
    ApplyClip();
}

// Uses the clip without the region, so the bounds tell what the calls cover on screen even if only
// a part of it is being redrawn. Drawing calls come here before their probe test, so both modes
// collect the same bounds.
void Painter::Touch(const SDL_Rect& box) {
    const SDL_Rect clip = CurrentClip();
    SDL_Rect shown;
    if (SDL_IntersectRect(&box, &clip, &shown))
        _bounds.Add(PixelBox::Of(shown));
}

// Lets callers skip renderer work that the region would cut away completely. Without a region the
// answer is false, even for an empty clip.
bool Painter::OutsideRegion() {
    if (!_hasRegion)
        return false;
    const SDL_Rect clip = WriteClip();
    return clip.w <= 0 || clip.h <= 0;
}

// The clip for actual writes: the current one cut down to the region, or an empty box where they
// do not meet.
SDL_Rect Painter::WriteClip() {
    const SDL_Rect clip = CurrentClip();
    if (!_hasRegion)
        return clip;
    const SDL_Rect region = _region.rect();
    SDL_Rect out{0, 0, 0, 0};
    SDL_IntersectRect(&clip, &region, &out);
    return out;
}

void Painter::Mix(const void* data, size_t bytes) {
    _drew = true;
    if (!_hashing)
        return;
    const auto* b = static_cast<const unsigned char*>(data);
    // This is the 64-bit FNV-1a step. It depends on byte order, so the same calls in another
    // sequence give another hash.
    for (size_t i = 0; i < bytes; ++i) _hash = (_hash ^ b[i]) * 1099511628211ull;
}

// SDL may hold its commands back. Writing to the canvas before they run would let older drawing
// land on top of newer pixels.
void Painter::SyncCanvas() {
    if (!_rendererPending)
        return;
    SDL_RenderFlush(_renderer);
    _rendererPending = false;
}

// Moves each corner outwards so that every edge shifts by `width`, up to the limit for sharp
// corners. The number and order of points stay the same, so triangle indices made for `loop` also
// fit the result. With width 1, the corner (1,1) of a unit square moves to (2,2).
std::vector<glm::vec2> Grow(const std::vector<glm::vec2>& loop, float width) {
    const size_t n = loop.size();
    std::vector<glm::vec2> out(loop);
    const float sign = SignedArea(loop) > 0 ? 1.0f : -1.0f;
    for (size_t i = 0; i < n; ++i) {
        size_t prev = (i + n - 1) % n, next = (i + 1) % n;
        // Repeated points would give an edge without direction, so the search goes on to the
        // nearest different point. The count of n ends it when all points coincide.
        for (size_t k = 0; k < n && loop[prev] == loop[i]; ++k) prev = (prev + n - 1) % n;
        for (size_t k = 0; k < n && loop[next] == loop[i]; ++k) next = (next + 1) % n;
        const glm::vec2 e1 = loop[i] - loop[prev], e2 = loop[next] - loop[i];
        const glm::vec2 n1 = Normalized(glm::vec2{e1.y, -e1.x}) * sign;
        const glm::vec2 n2 = Normalized(glm::vec2{e2.y, -e2.x}) * sign;
        glm::vec2 m = Normalized(n1 + n2);
        // The normals cancel where the outline folds straight back on itself; the normal of the
        // following edge is taken then.
        if (m == glm::vec2{0, 0})
            m = n2;
        const float cosHalf = m.x * n2.x + m.y * n2.y;
        // The bisector must be longer than the width by 1 / cosHalf: 1.41 at a right angle. Below
        // 0.34 this would shoot out into a long spike, so the factor stops at 2.9.
        const float miter = cosHalf > 0.34f ? 1.0f / cosHalf : 2.9f;
        out[i] = loop[i] + m * (width * miter);
    }
    return out;
}

// Cuts off one ear at a time: a convex corner whose triangle holds no other point. The result
// lists three indices into `polygon` per triangle, all with positive area. The square 0, 1, 2, 3
// gives (3, 0, 1) and then (1, 2, 3). Fewer than three points or no area give an empty list.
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
    // Each pass removes one corner, either as an ear or as the flattest one, so this is only an
    // upper bound against running on.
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
                // A repeated point at one of the triangle's own corners must not block the ear,
                // since InTriangle counts the border as inside.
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
    // Three corners are left over without a test, and they may lie on one line; then they add no
    // triangle.
    if (v.size() == 3 && Cross(polygon[v[0]], polygon[v[1]], polygon[v[2]]) > 0) {
        out.insert(out.end(), {v[0], v[1], v[2]});
    }
    return out;
}

// Returns the index of the new vertex. The texture coordinate is zero because the batch is drawn
// without a texture.
int Painter::AddVertex(glm::vec2 p, const SDL_Color& c) {
    _vertices.push_back({{p.x, p.y}, c, {0, 0}});
    return static_cast<int>(_vertices.size()) - 1;
}

void Painter::FillTriangles(const std::vector<glm::vec2>& points, const std::vector<int>& indices,
                            Color color, const std::vector<glm::vec2>& outline, float fringe) {
    FillMesh(points, indices, color, ScreenOutline(outline), fringe);
}

void Painter::FillOutline(const ScreenOutline& outline, const std::vector<int>& indices,
                          Color color) {
    // The outline's own points serve as the mesh, so `indices` must refer to them.
    FillMesh(outline.points(), indices, color, outline, 1.0f);
}

// Picks one of four ways: hash it for a probe, draw a sprite for a wide soft edge, queue paths for
// a software renderer, or queue triangles with a fading rim. `points` and `indices` describe the
// surface, while `shape` describes its edge and may have fewer than three points when no edge is
// wanted.
void Painter::FillMesh(const std::vector<glm::vec2>& points, const std::vector<int>& indices,
                       Color color, const ScreenOutline& shape, float fringe) {
    const std::vector<glm::vec2>& outline = shape.points();
    if (color.a <= 0)
        return;
    // The margin takes the larger of fringe and seam growth, because either can reach beyond the
    // given points.
    Touch(Box(outline.size() >= 3 ? outline : points, std::max(fringe, kSeamGrowth) + 1));
    if (_probe) {
        Mix(points), Mix(indices), Mix(outline);
        Mix(&color, sizeof color), Mix(&fringe, sizeof fringe);
        return;
    }
    // The sprite is made from the outline alone; the triangles play no part here.
    if (fringe > 1.5f && outline.size() >= 3) {
        DrawSprite(Sprite::SoftShape(outline, color, fringe), {0, 0}, 1);
        return;
    }
    // Opaque outlines are grown for seams (translucent ones would darken where they overlap);
    // the mesh grows with the outline when it is made of the same points.
    const bool grow = outline.size() >= 3 && color.a >= 1;
    const std::vector<glm::vec2>& grown = grow ? shape.Grown(kSeamGrowth) : outline;
    // Comparing addresses first avoids comparing all the points in the common case where both
    // names mean the same vector.
    const bool sameMesh = !grown.empty() && (&outline == &points || outline == points);
    if (Software()) {
        // An outline with as many points as the mesh is filled as one path, which avoids seams
        // between its triangles. Otherwise each triangle becomes a path of its own.
        if (!grown.empty() && outline.size() == points.size()) {
            AddPath({grown}, color);
        } else {
            for (size_t i = 0; i + 2 < indices.size(); i += 3) {
                AddPath({{points[indices[i]], points[indices[i + 1]], points[indices[i + 2]]}},
                        color);
            }
        }
        return;
    }
    FlushPaths();
    const SDL_Color c = ToSDL(color);
    // Tests the rounded byte, so an alpha of 0.999 also counts as opaque and needs no blending.
    UseBlend(c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    // The indices count from the start of this mesh, while the batch may already hold vertices of
    // earlier ones.
    const int base = static_cast<int>(_vertices.size());
    for (const glm::vec2& p : sameMesh ? grown : points) AddVertex(p, c);
    for (int i : indices) _indices.push_back(base + i);
    if (!grown.empty() && fringe > 0) {
        UseBlend(SDL_BLENDMODE_BLEND);
        AddFringe(sameMesh ? grown : outline, color, fringe);
    }
}

// `at` shifts the sprite's own area, in whole pixels. Without a canvas the sprite goes through its
// texture; with one, its rows are blended into the surface run by run.
void Painter::DrawSprite(const Sprite& sprite, SDL_Point at, float alpha) {
    if (sprite.empty() || alpha <= 0)
        return;
    SDL_Rect dst = sprite.area();
    dst.x += at.x, dst.y += at.y;
    Touch(dst);
    if (_probe) {
        const std::uint64_t id = sprite.id();
        Mix(&id, sizeof id), Mix(&at, sizeof at), Mix(&alpha, sizeof alpha);
        return;
    }
    if (!_canvas) {
        // The copy takes effect in the renderer at once in call order, so the queued fills have to
        // go ahead of it.
        Flush();
        SDL_Texture* texture = sprite.Texture(_renderer);
        if (!texture)
            return;
        SDL_SetTextureAlphaMod(texture, ToSDL(Color{1, 1, 1, alpha}).a);
        SDL_RenderCopy(_renderer, texture, nullptr, &dst);
        return;
    }
    FlushPaths();
    const SDL_Rect clip = WriteClip();
    SDL_Rect visible;
    if (!SDL_IntersectRect(&dst, &clip, &visible))
        return;
    SyncCanvas();
    // Scales alpha to 0..256 instead of 0..255, so that full opacity is exactly 256 and takes the
    // unscaled path; 0.5 gives 128.
    const Uint32 k = static_cast<Uint32>(std::clamp(alpha, 0.0f, 1.0f) * 256.0f + 0.5f);
    CoverSpans spans(_covered, visible);
    // Sprite columns that are visible.
    const int from = visible.x - dst.x, to = from + visible.w;
    for (int y = visible.y; y < visible.y + visible.h; ++y) {
        // `pitch` is in bytes, so the row is found in bytes before the cast. The pointer stands
        // for sprite column 0, which lets `in` and `out` share the same column numbers.
        Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(_canvas->pixels) +
                                                static_cast<size_t>(y) * _canvas->pitch) +
                      dst.x;
        const Uint32* in = sprite.pixels() + static_cast<size_t>(y - dst.y) * sprite.area().w;
        const Sprite::RowRuns runs = sprite.Runs(y - dst.y);
        // Takes sprite columns, x1 excluded. Opaque runs at full alpha are copied, since blending
        // would give the same pixels more slowly.
        auto write = [&](const Sprite::Run& r, int x0, int x1) {
            if (k == 256 && r.kind == Sprite::Run::Opaque)
                std::copy(in + x0, in + x1, out + x0);
            else if (k == 256)
                BlendRow(out + x0, in + x0, x1 - x0);
            else
                BlendRowScaled(out + x0, in + x0, x1 - x0, k);
        };
        const bool rowCovered = !spans.empty() && spans.Row(y);
        for (const Sprite::Run* r = runs.begin; r != runs.end; ++r) {
            const int x0 = std::max(r->x, from), x1 = std::min(r->x + r->n, to);
            if (x0 >= x1)
                continue;
            if (!rowCovered) {
                write(*r, x0, x1);
                continue;
            }
            // The spans count in canvas columns and the runs in sprite columns, hence the shift by
            // dst.x on the way in and back.
            spans.Uncovered(dst.x + x0, dst.x + x1,
                            [&](int a, int b) { write(*r, a - dst.x, b - dst.x); });
        }
    }
}

// Asks SDL once and keeps the answer; a negative value means not asked yet. A failed query counts
// as not software.
bool Painter::Software() {
    if (_software < 0) {
        SDL_RendererInfo info{};
        _software =
            SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    }
    return _software == 1;
}

// Triangles queued earlier lie below this path, so they are drawn first.
void Painter::AddPath(std::vector<std::vector<glm::vec2>> loops, Color color) {
    FlushGeometry();
    _paths.push_back({std::move(loops), color});
}

SDL_Rect Painter::CurrentClip() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    SDL_Rect full{0, 0, w, h};
    if (_clips.empty())
        return full;
    SDL_Rect out{0, 0, 0, 0};
    // The top of the stack is enough, because PushClip has already cut it to the clips beneath it.
    SDL_IntersectRect(&full, &_clips.back(), &out);
    return out;
}

// Rasterises the queued paths in order, into the canvas if there is one. Otherwise it reads back
// the affected part of the frame, fills into that copy and puts it back as a texture.
void Painter::FlushPaths() {
    if (_paths.empty())
        return;
    std::vector<Path> paths = std::move(_paths);
    // A moved-from vector is valid but its content is unspecified, so it is emptied explicitly.
    _paths.clear();
    SDL_Rect box{0, 0, 0, 0};
    for (const Path& p : paths) {
        const SDL_Rect bounds = Sprite::Bounds(p.loops, 1);
        // SDL ignores an empty rectangle in a union, so the zero box is a valid start.
        SDL_UnionRect(&box, &bounds, &box);
    }
    const SDL_Rect clip = CurrentClip();
    SDL_Rect area;
    if (!SDL_IntersectRect(&box, &clip, &area))
        return;
    if (_canvas) {
        SyncCanvas();
        const SDL_Rect full{0, 0, _canvas->w, _canvas->h};
        // The raster covers the whole canvas because its pointer is the canvas's first pixel;
        // `area` limits the filling.
        CoverageRaster raster(static_cast<Uint32*>(_canvas->pixels), _canvas->pitch, full);
        const SDL_Rect region = _region.rect();
        for (const Path& p : paths)
            raster.Fill(p.loops, p.color, area, _hasRegion ? &region : nullptr, _covered);
        return;
    }
    Target& target = Scratch();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    if (target.renderer != _renderer || target.w != w || target.h != h) {
        if (target.texture && target.renderer == _renderer)
            SDL_DestroyTexture(target.texture);
        // Freed with the run: a later renderer may get this one's address.
        if (!target.renderer)
            engine::Teardown::Record([] { ForgetRenderer(Scratch().renderer); });
        // The texture has the size of the whole output, so any clipped area fits in and it is only
        // remade when the size or renderer changes.
        target.texture = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, w, h);
        target.renderer = _renderer, target.w = w, target.h = h;
    }
    target.pixels.resize(static_cast<size_t>(area.w) * area.h);
    const int pitch = area.w * 4;
    // The paths blend with what is already in the frame, so it has to be read first. Without a
    // texture or a successful read the paths are dropped.
    if (!target.texture || SDL_RenderReadPixels(_renderer, &area, SDL_PIXELFORMAT_ARGB8888,
                                                target.pixels.data(), pitch) != 0) {
        return;
    }
    CoverageRaster raster(target.pixels.data(), pitch, area);
    for (const Path& p : paths) raster.Fill(p.loops, p.color, area);
    SDL_UpdateTexture(target.texture, &area, target.pixels.data(), pitch);
    // The pixels already contain the frame below, so they replace it; blending would apply it
    // twice.
    SDL_SetTextureBlendMode(target.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(_renderer, target.texture, &area, &area);
}

// Has to run while the renderer still exists, because the texture belongs to it. Null or a
// renderer that the target does not hold changes nothing.
void Painter::ForgetRenderer(SDL_Renderer* renderer) {
    Target& target = Scratch();
    if (!renderer || target.renderer != renderer)
        return;
    if (target.texture)
        SDL_DestroyTexture(target.texture);
    target = Target{};
}

void Painter::UseBlend(SDL_BlendMode mode) {
    if (mode == _blend)
        return;
    // A batch is drawn with a single blend mode, so the triangles queued under the old one go out
    // first.
    FlushGeometry();
    _blend = mode;
}

// Lays a ring around the loop that fades from the colour to nothing over `width`, which smooths
// the edge. The caller sets the blend mode beforehand, since the ring needs blending even around
// an opaque fill.
void Painter::AddFringe(const std::vector<glm::vec2>& loop, Color color, float width) {
    const std::vector<glm::vec2> outline = ScreenOutline::Dedupe(loop);
    const size_t n = outline.size();
    if (n < 3)
        return;
    const float sign = SignedArea(outline) > 0 ? 1.0f : -1.0f;
    std::vector<glm::vec2> edgeNormal(n);
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 e = outline[(i + 1) % n] - outline[i];
        // Entry i belongs to the edge from point i to the next, so point i lies between entries i
        // - 1 and i.
        edgeNormal[i] = Normalized(glm::vec2{e.y, -e.x}) * sign;
    }
    const SDL_Color inner = ToSDL(color);
    // Keeps the colour and drops only the alpha, so the fade does not drift towards black.
    const SDL_Color outer = ToSDL(color.WithAlpha(0));
    const int base = static_cast<int>(_vertices.size());
    for (size_t i = 0; i < n; ++i) {
        const glm::vec2 n1 = edgeNormal[(i + n - 1) % n], n2 = edgeNormal[i];
        glm::vec2 m = Normalized(n1 + n2);
        const float cosHalf = m.x * n2.x + m.y * n2.y;
        const float miter = cosHalf > 0.34f ? 1.0f / cosHalf : 2.9f;  // cap sharp spikes
        if (m == glm::vec2{0, 0})
            m = n2;
        // Each point adds two vertices, the inner at an even offset and the outer right after it;
        // the index loop below counts on this.
        AddVertex(outline[i], inner);
        AddVertex(outline[i] + m * (width * miter), outer);
    }
    for (size_t i = 0; i < n; ++i) {
        // The last edge closes the ring: with four points, i = 3 joins offset 6 to offset 0.
        const int a = base + static_cast<int>(2 * i),
                  b = base + static_cast<int>(2 * ((i + 1) % n));
        _indices.insert(_indices.end(), {a, a + 1, b, b, a + 1, b + 1});
    }
}

// The polygon is its own outline, so an opaque one is grown as a whole. It is triangulated again
// on each call.
void Painter::FillPolygon(const std::vector<glm::vec2>& polygon, Color color, float fringe) {
    FillTriangles(polygon, Triangulate(polygon), color, polygon, fringe);
}

void Painter::StrokeLoop(const std::vector<glm::vec2>& input, float width, Color color) {
    StrokeOutline(ScreenOutline(input), width, color);
}

void Painter::StrokeOutline(const ScreenOutline& outline, float width, Color color) {
    const std::vector<glm::vec2>& input = outline.points();
    // The stroke runs inwards from the outline, so the margin need not depend on its width.
    Touch(Box(input, 2));
    if (_probe) {
        Mix(input), Mix(&width, sizeof width), Mix(&color, sizeof color);
        return;
    }
    // If the stroke's first loop has too few points to fill, the code falls through to the
    // triangle version.
    if (Software() && input.size() >= 3) {
        const std::vector<std::vector<glm::vec2>>& stroke = outline.Stroke(width);
        if (stroke[0].size() >= 3) {
            AddPath(stroke, color);
            return;
        }
    }
    const std::vector<glm::vec2> loop = ScreenOutline::Dedupe(input);
    FlushPaths();
    UseBlend(SDL_BLENDMODE_BLEND);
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
        // `m` points outwards for a positive area and `sign` corrects the other case, so
        // subtracting always goes inwards. In a 10 by 10 square with width 2, the corner (0,0)
        // gets its inner point at (2,2).
        AddVertex(loop[i] - m * (sign * width * miter), c);
    }
    for (size_t i = 0; i < n; ++i) {
        const int a = base + static_cast<int>(2 * i),
                  b = base + static_cast<int>(2 * ((i + 1) % n));
        _indices.insert(_indices.end(), {a, a + 1, b, b, a + 1, b + 1});
    }
    // The rim is added on the outline itself, one pixel outwards.
    AddFringe(loop, color, 1.0f);
}

// Needed before a change of clip or a draw that bypasses the queues. The queues are not filled at
// the same time, so the order of these two calls does not change the picture.
void Painter::Flush() {
    FlushGeometry();
    FlushPaths();
}

void Painter::FlushGeometry() {
    if (_indices.empty()) {
        _vertices.clear();
        return;
    }
    // Nothing would show, so the batch is thrown away and the canvas needs no sync for it.
    if (OutsideRegion()) {
        _vertices.clear();
        _indices.clear();
        return;
    }
    _rendererPending = true;
    // SDL applies the draw blend mode to geometry that has no texture.
    SDL_SetRenderDrawBlendMode(_renderer, _blend);
    SDL_RenderGeometry(_renderer, nullptr, _vertices.data(), static_cast<int>(_vertices.size()),
                       _indices.data(), static_cast<int>(_indices.size()));
    _vertices.clear();
    _indices.clear();
}

// `quad` runs around the corners in the order of `tex`: top left, top right, bottom right, bottom
// left of the `uv` part, or of the whole texture when `uv` is null. The blend mode stays set on
// the texture afterwards.
void Painter::DrawTexture(SDL_Texture* texture, const glm::vec2 quad[4], Color tint,
                          const SDL_FRect* uv, SDL_BlendMode blend) {
    if (!texture || tint.a <= 0)
        return;
    Touch(Box({quad[0], quad[1], quad[2], quad[3]}, 1));
    if (_probe) {
        // The hash takes the texture's address, not its pixels.
        Mix(&texture, sizeof texture), Mix(quad, 4 * sizeof quad[0]), Mix(&tint, sizeof tint);
        if (uv)
            Mix(uv, sizeof *uv);
        return;
    }
    Flush();  // what was drawn before stays below
    if (OutsideRegion())
        return;
    _rendererPending = true;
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

// Each clip is stored already cut to the one around it, so nested clips can only shrink. Every
// call needs its PopClip.
void Painter::PushClip(const SDL_Rect& rect) {
    if (_probe) {
        const bool drew = _drew;  // a clip alone draws nothing
        Mix(&rect, sizeof rect);
        _drew = drew;
    }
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
    // The queued drawing belongs inside the clip that is about to go.
    Flush();
    if (!_clips.empty())
        _clips.pop_back();
    ApplyClip();
}

// A probe leaves the renderer's clip alone. With a region a rectangle is set even when no clip is
// pushed, since the region itself has to hold.
void Painter::ApplyClip() {
    if (_probe)
        return;
    if (!_hasRegion) {
        SDL_RenderSetClipRect(_renderer, _clips.empty() ? nullptr : &_clips.back());
        return;
    }
    const SDL_Rect clip = WriteClip();
    SDL_RenderSetClipRect(_renderer, &clip);
}

}  // namespace gui
