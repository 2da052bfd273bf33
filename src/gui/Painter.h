#pragma once
// Draws filled geometry, textures and sprites. Points are window pixels.
//
// Filled outlines get an anti-aliased edge; opaque ones are grown by half a pixel, so shapes that
// share an edge (the pieces of a finished picture) meet without a seam. Soft edges wider than a
// pixel and soft shapes are rasterised by our coverage rasteriser into a sprite (see Sprite). With
// the software renderer, fills are rasterised by CoverageRaster: straight into the frame's memory
// when the painter is given it (headless runs), else into a read-back of the frame. A probe
// painter draws nothing: it tells whether anything would have been drawn, and a fingerprint of
// what (the stage redraws its blurred layer only when that changes). Every painter keeps the
// pixel box of what it drew (TakeBounds; clipped by PushClip, not by the region); a region
// painter writes only inside its region, pixel for pixel what a whole-frame draw writes there.
//
// Read-back fills keep a scratch texture of their renderer until the run's tear-down frees it;
// whoever destroys a renderer before that calls ForgetRenderer first.
#include <SDL.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <span>
#include <utility>
#include <vector>

#include "gui/Color.h"
#include "gui/CoverageRaster.h"
#include "gui/PixelBox.h"
#include "gui/ScreenOutline.h"
#include "gui/Sprite.h"

namespace gui {

class Painter {
  public:
    // How far opaque fills are grown: where two shapes share an edge, each covers its pixels.
    static constexpr float kSeamGrowth = 0.5f;

    // Draws through the renderer.
    explicit Painter(SDL_Renderer* renderer) : _renderer(renderer) {}
    // Draws into `canvas`, the memory the (software) renderer draws its frame into.
    Painter(SDL_Renderer* renderer, SDL_Surface* canvas);
    // Draws nothing; see drewAnything() and fingerprint().
    static Painter Probe(SDL_Renderer* renderer);
    // Frees what is kept for `renderer` (before the renderer is destroyed).
    static void ForgetRenderer(SDL_Renderer* renderer);
    // Draws nothing and keeps only the box of what would have been drawn.
    static Painter Measure(SDL_Renderer* renderer);
    // From now on pixels are written only inside `region` (window pixels).
    void SetRegion(const PixelBox& region);
    // Pixels that what is drawn after the node being drawn paints solid (the stage's DrawList):
    // drawing into the canvas leaves them. Drawing waiting to be written when this changes may be
    // written with the later node's boxes: those lie under its own covers too.
    void SetCovered(std::span<const PixelBox> covered) { _covered = covered; }
    // The box drawn since the last call, and starts a new one.
    PixelBox TakeBounds() { return std::exchange(_bounds, PixelBox{}); }
    ~Painter() { Flush(); }
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;
    Painter(Painter&&) = default;

    SDL_Renderer* renderer() const { return _renderer; }
    bool probe() const { return _probe; }
    bool drewAnything() const { return _drew; }
    std::uint64_t fingerprint() const { return _hash; }

    // Fills triangles (indices into points) in one colour, then the fringe along `outline`
    // (a closed loop of points in the same winding as the shape; empty: no fringe).
    // `fringe` is the soft edge's width in pixels.
    void FillTriangles(const std::vector<glm::vec2>& points, const std::vector<int>& indices,
                       Color color, const std::vector<glm::vec2>& outline, float fringe = 1.0f);
    // Fills triangles made of the outline's own points, with a one-pixel fringe along it; what is
    // derived from the outline is kept with it.
    void FillOutline(const ScreenOutline& outline, const std::vector<int>& indices, Color color);
    // Fills a simple polygon (convex or concave) with a smooth edge.
    void FillPolygon(const std::vector<glm::vec2>& polygon, Color color, float fringe = 1.0f);
    // A stroke of `width` pixels along a closed loop.
    void StrokeLoop(const std::vector<glm::vec2>& loop, float width, Color color);
    // StrokeLoop along a kept outline.
    void StrokeOutline(const ScreenOutline& outline, float width, Color color);
    // Draws a sprite with its pixel area moved by `at`, its alpha scaled by `alpha`.
    void DrawSprite(const Sprite& sprite, SDL_Point at, float alpha);
    // Sends the batched geometry to the renderer (drawing textures and clipping do it too).
    void Flush();
    // Draws a texture onto a quad (top-left, top-right, bottom-right, bottom-left).
    void DrawTexture(SDL_Texture* texture, const glm::vec2 quad[4], Color tint,
                     const SDL_FRect* uv = nullptr, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
    // Pixel clipping for children of scroll views (empty: none).
    void PushClip(const SDL_Rect& rect);
    void PopClip();

  private:
    void ApplyClip();
    void FillMesh(const std::vector<glm::vec2>& points, const std::vector<int>& indices,
                  Color color, const ScreenOutline& outline, float fringe);
    void AddFringe(const std::vector<glm::vec2>& outline, Color color, float width);
    int AddVertex(glm::vec2 p, const SDL_Color& c);
    void UseBlend(SDL_BlendMode mode);
    bool Software();
    // Paths wait here and are filled together (software renderer).
    void AddPath(std::vector<std::vector<glm::vec2>> loops, Color color);
    void FlushGeometry();
    void FlushPaths();
    // Runs the renderer's queued drawing, so that writes into the canvas land over it.
    void SyncCanvas();
    SDL_Rect CurrentClip();
    // Where drawing is written: the current clip within the region.
    SDL_Rect WriteClip();
    // A region painter whose clip leaves nothing to write.
    bool OutsideRegion();
    // Adds a drawn box (clipped like the drawing) to the bounds.
    void Touch(const SDL_Rect& box);
    // Probe: counts a draw and mixes its data into the fingerprint.
    void Mix(const void* data, size_t bytes);
    template <class T>
    void Mix(const std::vector<T>& v) {
        Mix(v.data(), v.size() * sizeof(T));
    }
    struct Path {
        std::vector<std::vector<glm::vec2>> loops;
        Color color;
    };
    std::vector<Path> _paths;
    int _software = -1;  // -1: not asked yet
    SDL_Renderer* _renderer;
    SDL_Surface* _canvas = nullptr;
    bool _rendererPending = false;  // the renderer has queued drawing not yet in the canvas
    bool _probe = false;
    bool _hashing = true;  // a probe that keeps a fingerprint
    bool _drew = false;
    PixelBox _bounds;
    bool _hasRegion = false;
    PixelBox _region;
    std::span<const PixelBox> _covered;
    std::uint64_t _hash = 14695981039346656037ull;
    std::vector<SDL_Rect> _clips;
    SDL_BlendMode _blend = SDL_BLENDMODE_BLEND;  // of the batched geometry
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

// Triangulates a simple polygon (no self-crossings; convex or concave; either winding) by ear
// clipping. Returns index triples; degenerate input gives an empty list.
std::vector<int> Triangulate(const std::vector<glm::vec2>& polygon);
// Each point of a closed loop moved outward by `width` (inward when negative) along its corner's
// bisector, measured against its nearest distinct neighbours; sharp spikes are capped.
std::vector<glm::vec2> Grow(const std::vector<glm::vec2>& loop, float width);

}  // namespace gui
