#pragma once
// Exact-area anti-aliased filling of paths (one or more closed loops, non-zero winding, so a loop
// inside another one with the opposite winding makes a hole) into an ARGB8888 pixel buffer.
// The software renderer's blended triangles are slow; this is what the painter uses there.
#include <SDL.h>

#include <cstdint>
#include <glm/vec2.hpp>
#include <span>
#include <vector>

#include "gui/Color.h"
#include "gui/PixelBox.h"

namespace gui {

class CoverageRaster {
  public:
    // pixels: ARGB8888 rows of `pitch` bytes covering `area` of the window.
    CoverageRaster(Uint32* pixels, int pitch, SDL_Rect area)
        : _pixels(pixels), _pitch(pitch), _area(area) {}
    // Blends the path in `color` (straight alpha) over the buffer, inside `clip` (window pixels).
    // With a mask, only pixels inside it are written, each exactly as without it; pixels inside
    // `covered` (window pixels painted solid later) are not written.
    void Fill(const std::vector<std::vector<glm::vec2>>& loops, Color color, const SDL_Rect& clip,
              const SDL_Rect* mask = nullptr, std::span<const PixelBox> covered = {});

  private:
    void Line(glm::vec2 p0, glm::vec2 p1, int w, int h);
    // Line for p0.y < p1.y, p0.x == p1.x; dir: the winding it adds.
    void VerticalLine(glm::vec2 p0, glm::vec2 p1, float dir, int w, int h);
    Uint32* _pixels;
    int _pitch;
    SDL_Rect _area;
    float* _acc = nullptr;  // cells of the fill's rows; all zero between fills
    void SortByRow(int h);
    // Cells one edge wrote in one row: key = row << 16 | first column; last column.
    struct Segment {
        std::uint32_t key;
        int last;
    };
    std::vector<Segment> _segments;
    std::vector<Segment> _sorted;          // the same, in order
    std::vector<std::uint32_t> _rowStart;  // per row, its first segment in _sorted
};

}  // namespace gui
