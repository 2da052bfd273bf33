// Small geometry and colour types shared by the SVG converter: points, 2D affine transforms and
// 8-bit RGB colours. Coordinates follow SVG: x grows to the right, y grows downward.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace svg2level {

struct Vec2 {
    double x = 0;
    double y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, double s) {
    return {a.x * s, a.y * s};
}
inline double Length(Vec2 a) {
    return std::hypot(a.x, a.y);
}

using Ring = std::vector<Vec2>;

// Shoelace area of a closed ring; positive when the ring turns clockwise on screen (y down).
double SignedArea(const Ring& ring);

// x' = a x + c y + e, y' = b x + d y + f (the SVG matrix(a b c d e f) order).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // this after other: (this * other)(p) = this(other(p)).
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,     a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.e + c * o.f + e, b * o.e + d * o.f + f};
    }
    // The largest factor by which the transform stretches a length.
    double MaxScale() const;
    bool IsAxisAligned() const { return std::abs(b) < 1e-12 && std::abs(c) < 1e-12; }

    static Affine Translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Affine Scale(double x, double y) { return {x, 0, 0, y, 0, 0}; }
    static Affine Rotate(double degrees);
    static Affine SkewX(double degrees) { return {1, 0, std::tan(degrees * M_PI / 180), 1, 0, 0}; }
    static Affine SkewY(double degrees) { return {1, std::tan(degrees * M_PI / 180), 0, 1, 0, 0}; }
};

struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
    // "#rrggbb", lower case.
    std::string Hex() const;
};

}  // namespace svg2level
