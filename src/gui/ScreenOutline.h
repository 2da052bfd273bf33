#pragma once
// A closed outline in window pixels with what filling and stroking derive from it: the outline
// grown for seams and a stroke's two loops, each made on first use and kept while asked for the
// same width. A node that keeps its outline until it changes spares these on every frame.
#include <glm/vec2.hpp>
#include <vector>

namespace gui {

class ScreenOutline {
  public:
    ScreenOutline() = default;
    explicit ScreenOutline(std::vector<glm::vec2> points) : _points(std::move(points)) {}

    const std::vector<glm::vec2>& points() const { return _points; }
    // The outline moved outward by `width` (see Grow).
    const std::vector<glm::vec2>& Grown(float width) const;
    // A stroke of `width` inside the outline: the outline without repeated points, and its inner
    // edge in the opposite winding.
    const std::vector<std::vector<glm::vec2>>& Stroke(float width) const;

    // `loop` without repeated points (corner arcs that meet), which would give edges without a
    // direction.
    static std::vector<glm::vec2> Dedupe(const std::vector<glm::vec2>& loop);

  private:
    std::vector<glm::vec2> _points;
    mutable float _grownBy = 0;
    mutable std::vector<glm::vec2> _grown;  // empty: not made yet
    mutable float _strokeWidth = 0;
    mutable std::vector<std::vector<glm::vec2>> _stroke;
};

}  // namespace gui
