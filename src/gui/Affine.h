#pragma once
// A 2D affine transform (2x3 matrix): p' = (a*x + c*y + tx, b*x + d*y + ty). Nodes compose
// these from their position, pivot, scale and rotation; the root's transform maps design units
// to window pixels.
#include <glm/vec2.hpp>

namespace gui {

struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    glm::vec2 Apply(glm::vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ other: applies `other` first.
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    // Identity when the matrix is singular (a node scaled to zero).
    Affine Inverse() const {
        const float det = a * d - b * c;
        if (det == 0.0f)
            return {};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // The same without its move (what a picture rasterised once must be redrawn for).
    Affine Linear() const { return {a, b, c, d, 0, 0}; }
    bool operator==(const Affine&) const = default;
    // Largest stretch of a unit length (text and shapes use it to rasterise at screen size).
    float MaxScale() const;
};

}  // namespace gui
