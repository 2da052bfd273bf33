#pragma once
// Draws filled geometry and textures through SDL_RenderGeometry. Filled shapes get a one-pixel
// anti-aliased fringe on their outline (the fringe fades to transparent outward), so edges look
// smooth in the software renderer as well. Points are window pixels.
#include <SDL.h>

#include <glm/vec2.hpp>
#include <vector>

#include "gui/Color.h"
#include "gui/CoverageRaster.h"

namespace gui {

class Painter {
  public:
    explicit Painter(SDL_Renderer* renderer) : _renderer(renderer) {}
    ~Painter() { Flush(); }
    SDL_Renderer* renderer() const { return _renderer; }

    // Fills triangles (indices into points) in one colour, then the fringe along `outline`
    // (a closed loop of points in the same winding as the shape; empty: no fringe).
    // `fringe` is the soft edge's width in pixels.
    void FillTriangles(const std::vector<glm::vec2>& points, const std::vector<int>& indices,
                       Color color, const std::vector<glm::vec2>& outline, float fringe = 1.0f);
    // Fills a simple polygon (convex or concave) with a smooth edge.
    void FillPolygon(const std::vector<glm::vec2>& polygon, Color color, float fringe = 1.0f);
    // A stroke of `width` pixels along a closed loop.
    void StrokeLoop(const std::vector<glm::vec2>& loop, float width, Color color);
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
    void AddFringe(const std::vector<glm::vec2>& outline, Color color, float width);
    int AddVertex(glm::vec2 p, const SDL_Color& c);
    void UseBlend(SDL_BlendMode mode);
    bool Software();
    // Software renderer: paths wait here and are filled together into a read-back of the frame.
    void AddPath(std::vector<std::vector<glm::vec2>> loops, Color color);
    void FlushGeometry();
    void FlushPaths();
    SDL_Rect CurrentClip();
    struct Path {
        std::vector<std::vector<glm::vec2>> loops;
        Color color;
    };
    std::vector<Path> _paths;
    int _software = -1;  // -1: not asked yet
    SDL_Renderer* _renderer;
    std::vector<SDL_Rect> _clips;
    SDL_BlendMode _blend = SDL_BLENDMODE_BLEND;  // of the batched geometry
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
};

// Triangulates a simple polygon (no self-crossings; convex or concave; either winding) by ear
// clipping. Returns index triples; degenerate input gives an empty list.
std::vector<int> Triangulate(const std::vector<glm::vec2>& polygon);

}  // namespace gui
