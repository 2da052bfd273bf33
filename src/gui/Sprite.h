#pragma once
// A picture rasterised once and drawn many times (soft shapes, level thumbnails): premultiplied
// ARGB8888 pixels covering `area`, relative to the point it is drawn at. Drawing it into frame
// memory blends the pixels directly; drawing it through a renderer uses a texture made on first
// use (straight alpha, as SDL blends).
//
//   Sprite s = Sprite::SoftShape(outline, color, 12);   // outline in pixels around (0, 0)
//   painter.DrawSprite(s, {x, y}, alpha);
#include <SDL_rect.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "gui/Color.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace gui {

class Sprite {
  public:
    Sprite() = default;
    // Transparent pixels covering `area` (pixels relative to the drawing point).
    explicit Sprite(SDL_Rect area);
    ~Sprite();
    Sprite(Sprite&& other) noexcept;
    Sprite& operator=(Sprite&& other) noexcept;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // A filled outline whose edge fades out over `feather` pixels outward (a soft ramp).
    static Sprite SoftShape(const std::vector<glm::vec2>& outline, Color color, float feather);
    // The pixel area covered by `loops` grown by `margin`, in whole pixels.
    static SDL_Rect Bounds(const std::vector<std::vector<glm::vec2>>& loops, float margin);

    // Different for every rasterised picture (a stage fingerprint tells pictures apart by it).
    std::uint64_t id() const { return _id; }
    bool empty() const { return _area.w <= 0 || _area.h <= 0; }
    const SDL_Rect& area() const { return _area; }
    // Writing through this forgets the runs below.
    Uint32* pixels() {
        _runs.clear();
        return _pixels.data();
    }
    const Uint32* pixels() const { return _pixels.data(); }
    int pitch() const { return _area.w * 4; }
    // A row's pixels split into runs that are skipped (fully transparent), copied (opaque) or
    // blended; built on first use. Short runs join the blended ones, which stay vectorised.
    struct Run {
        int x, n;
        enum Kind : int { Blend, Opaque } kind;
    };
    struct RowRuns {
        const Run* begin;
        const Run* end;
    };
    RowRuns Runs(int row) const;
    // The pixels as a texture of `renderer` (kept until the sprite or its renderer changes).
    SDL_Texture* Texture(SDL_Renderer* renderer) const;

  private:
    void DropTexture() const;
    std::uint64_t _id = 0;
    SDL_Rect _area{0, 0, 0, 0};
    std::vector<Uint32> _pixels;
    void BuildRuns() const;
    mutable std::vector<Run> _runs;
    mutable std::vector<int> _rowStart;  // per row, its first run; one past the end at the back
    mutable SDL_Texture* _texture = nullptr;
    mutable SDL_Renderer* _textureOwner = nullptr;
};

}  // namespace gui
