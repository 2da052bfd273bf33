/*
 * Builds premultiplied pictures and prepares them for two ways of drawing. SoftShape sizes a
 * sprite with Bounds, fills it and adds the outer ramp; Runs splits its rows for direct blending,
 * while Texture converts the pixels to straight alpha for a renderer. Both results are made on
 * request and cached in mutable members. A sprite owns its texture, so it can be moved but not
 * copied.
 */
#include "gui/Sprite.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <SDL_render.h>

#include "gui/CoverageRaster.h"

namespace gui {

namespace {

// Distance from p to the segment a-b.
float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a, ap = p - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    // Clamping keeps the nearest point on the segment: for (13, 4) against (0, 0)-(10, 0), t drops
    // from 1.3 to 1 and the distance is 5. A segment of no length is measured from a.
    const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    const glm::vec2 d = ap - ab * t;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

std::uint64_t lastId = 0;

Uint32 Byte(float v) {
    return static_cast<Uint32>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

// Negative sizes count as zero, since the cast would otherwise turn them into huge ones.
Sprite::Sprite(SDL_Rect area)
    : _id(++lastId),
      _area(area),
      _pixels(static_cast<size_t>(std::max(area.w, 0)) * std::max(area.h, 0), 0u) {}

Sprite::~Sprite() {
    DropTexture();
}

Sprite::Sprite(Sprite&& other) noexcept
    : _id(other._id),
      _area(other._area),
      _pixels(std::move(other._pixels)),
      _runs(std::move(other._runs)),
      _rowStart(std::move(other._rowStart)),
      _texture(std::exchange(other._texture, nullptr)),
      _textureOwner(std::exchange(other._textureOwner, nullptr)) {
    // Makes empty() true for the source, whose pixels are gone. Its texture was given up above, so
    // its destructor can't destroy it.
    other._area = {0, 0, 0, 0};
}

Sprite& Sprite::operator=(Sprite&& other) noexcept {
    // Moving onto itself would destroy the texture and could lose the pixels.
    if (this != &other) {
        DropTexture();
        _id = other._id;
        _area = std::exchange(other._area, SDL_Rect{0, 0, 0, 0});
        _pixels = std::move(other._pixels);
        _runs = std::move(other._runs);
        _rowStart = std::move(other._rowStart);
        _texture = std::exchange(other._texture, nullptr);
        _textureOwner = std::exchange(other._textureOwner, nullptr);
    }
    return *this;
}

// Has to run while the renderer exists, because SDL destroys a renderer's textures along with it.
void Sprite::DropTexture() const {
    if (_texture && _textureOwner)
        SDL_DestroyTexture(_texture);
    _texture = nullptr;
    _textureOwner = nullptr;
}

SDL_Rect Sprite::Bounds(const std::vector<std::vector<glm::vec2>>& loops, float margin) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const auto& loop : loops) {
        for (const glm::vec2& p : loop) {
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    }
    if (x0 > x1)
        return {0, 0, 0, 0};
    const int ix = static_cast<int>(std::floor(x0 - margin));
    const int iy = static_cast<int>(std::floor(y0 - margin));
    // The extra 1 includes the last column: x from 2.5 to 7.2 with margin 1 gives columns 1 to 9,
    // a width of 9.
    return {ix, iy, static_cast<int>(std::ceil(x1 + margin)) - ix + 1,
            static_cast<int>(std::ceil(y1 + margin)) - iy + 1};
}

// Expects a feather above zero, since the ramp divides by it.
Sprite Sprite::SoftShape(const std::vector<glm::vec2>& outline, Color color, float feather) {
    Sprite s(Bounds({outline}, feather));
    if (s.empty() || outline.size() < 3)
        return s;
    const SDL_Rect& area = s._area;
    // Coverage of the shape itself, exact at its edge (white: the alpha channel is the coverage).
    CoverageRaster(s.pixels(), s.pitch(), area).Fill({outline}, {1, 1, 1, 1}, area);
    // Distance to the outline within the ramp, edge by edge over the band around each edge.
    std::vector<float> dist(s._pixels.size(), feather);
    for (size_t i = 0, n = outline.size(); i < n; ++i) {
        // Moves the edge into the sprite's own pixel coordinates, where the distances are measured
        // from pixel centres.
        const glm::vec2 a = outline[i] - glm::vec2(area.x, area.y);
        const glm::vec2 b = outline[(i + 1) % n] - glm::vec2(area.x, area.y);
        const int xa = std::max(0, static_cast<int>(std::floor(std::min(a.x, b.x) - feather)));
        const int xb = std::min(area.w, static_cast<int>(std::ceil(std::max(a.x, b.x) + feather)));
        const int ya = std::max(0, static_cast<int>(std::floor(std::min(a.y, b.y) - feather)));
        const int yb = std::min(area.h, static_cast<int>(std::ceil(std::max(a.y, b.y) + feather)));
        for (int y = ya; y < yb; ++y) {
            float* row = dist.data() + static_cast<size_t>(y) * area.w;
            const Uint32* covered = s._pixels.data() + static_cast<size_t>(y) * area.w;
            for (int x = xa; x < xb; ++x) {
                if ((covered[x] >> 24) == 255)
                    continue;  // wholly inside: the ramp cannot add to it
                row[x] = std::min(row[x], SegmentDistance({x + 0.5f, y + 0.5f}, a, b));
            }
        }
    }
    const float alpha = std::clamp(color.a, 0.0f, 1.0f);
    for (size_t i = 0; i < s._pixels.size(); ++i) {
        const float inside = static_cast<float>(s._pixels[i] >> 24) / 255.0f;
        const float ramp = 1.0f - dist[i] / feather;
        // With feather 12, a pixel centre 3 pixels outside has a ramp of 0.75; at colour alpha 0.5
        // that is 0.375, stored as 96. The colour channels are scaled by the same value, which
        // premultiplies them.
        const float a = std::max(inside, ramp) * alpha;
        s._pixels[i] = a <= 0 ? 0u
                              : Byte(a) << 24 | Byte(color.r * a) << 16 | Byte(color.g * a) << 8 |
                                    Byte(color.b * a);
    }
    return s;
}

// Appends to _runs, which must be empty on entry. A row of 20 clear, 4 partial and 16 opaque
// pixels becomes a blend run of 4 at 20 and an opaque run of 16 at 24; the clear stretch gets no
// run.
void Sprite::BuildRuns() const {
    constexpr int kShortest = 16;  // shorter clear or opaque stretches are blended
    _rowStart.assign(static_cast<size_t>(_area.h) + 1, 0);
    for (int y = 0; y < _area.h; ++y) {
        _rowStart[y] = static_cast<int>(_runs.size());
        const Uint32* row = _pixels.data() + static_cast<size_t>(y) * _area.w;
        int blendFrom = -1;
        auto closeBlend = [&](int x) {
            if (blendFrom >= 0 && x > blendFrom)
                _runs.push_back({blendFrom, x - blendFrom, Run::Blend});
            blendFrom = -1;
        };
        for (int x = 0; x < _area.w;) {
            const Uint32 a = row[x] >> 24;
            int end = x + 1;
            if (a == 0 || a == 255) {
                while (end < _area.w && (row[end] >> 24) == a) ++end;
            }
            if ((a == 0 || a == 255) && end - x >= kShortest) {
                closeBlend(x);
                if (a == 255)
                    _runs.push_back({x, end - x, Run::Opaque});
            } else if (blendFrom < 0) {
                blendFrom = x;
            }
            x = end;
        }
        closeBlend(_area.w);
    }
    _rowStart[_area.h] = static_cast<int>(_runs.size());
    // An empty _runs means not built yet, so this entry keeps a wholly clear sprite from being
    // scanned again. It lies outside each row's range.
    if (_runs.empty())
        _runs.push_back({0, 0, Run::Blend});  // built, and nothing to draw
}

// Takes a row from 0 to the height less one. The pointers reach into _runs, so they must not be
// used after pixels() clears it.
Sprite::RowRuns Sprite::Runs(int row) const {
    if (_rowStart.size() != static_cast<size_t>(_area.h) + 1 || _runs.empty())
        BuildRuns();
    const Run* base = _runs.data();
    return {base + _rowStart[row], base + _rowStart[row + 1]};
}

SDL_Texture* Sprite::Texture(SDL_Renderer* renderer) const {
    if (_texture && _textureOwner == renderer)
        return _texture;
    DropTexture();
    if (empty() || !renderer)
        return nullptr;
    _texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                 _area.w, _area.h);
    if (!_texture)
        return nullptr;
    _textureOwner = renderer;
    // SDL blends straight alpha.
    std::vector<Uint32> straight(_pixels.size());
    for (size_t i = 0; i < _pixels.size(); ++i) {
        const Uint32 p = _pixels[i], a = p >> 24;
        // Clear pixels would divide by zero, and opaque ones are the same in both forms.
        if (a == 0 || a == 255) {
            straight[i] = p;
            continue;
        }
        // Rounds to nearest: a channel of 64 at alpha 128 becomes 128. The cap holds a channel
        // larger than its alpha to 255.
        auto un = [a](Uint32 c) { return std::min(255u, (c * 255 + a / 2) / a); };
        straight[i] =
            a << 24 | un((p >> 16) & 0xFF) << 16 | un((p >> 8) & 0xFF) << 8 | un(p & 0xFF);
    }
    SDL_UpdateTexture(_texture, nullptr, straight.data(), pitch());
    SDL_SetTextureBlendMode(_texture, SDL_BLENDMODE_BLEND);
    return _texture;
}

}  // namespace gui
