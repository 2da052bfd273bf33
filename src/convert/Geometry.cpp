/*
 * Computes a ring's signed area, an affine transform's greatest stretch, a rotation matrix and a
 * colour's hex text.
 */
#include "convert/Geometry.h"

#include <algorithm>
#include <cstdio>

namespace svg2level {

double SignedArea(const Ring& ring) {
    double sum = 0;
    for (size_t i = 0; i < ring.size(); ++i) {
        const Vec2& p = ring[i];
        // The modulo pairs the last point with the first, so a ring need not repeat its start.
        const Vec2& q = ring[(i + 1) % ring.size()];
        sum += p.x * q.y - q.x * p.y;
    }
    return sum / 2;
}

double Affine::MaxScale() const {
    // Largest singular value of the linear part.
    double s1 = a * a + b * b + c * c + d * d;
    double det = a * d - b * c;
    // s1 is the sum of the squared singular values and det their signed product; max absorbs
    // rounding below zero when they are equal. Scale(3, 2) gives s1 = 13, det = 6, disc = 5 and
    // the result 3.
    double disc = std::sqrt(std::max(0.0, s1 * s1 - 4 * det * det));
    return std::sqrt((s1 + disc) / 2);
}

Affine Affine::Rotate(double degrees) {
    double r = degrees * M_PI / 180;
    return {std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
}

std::string Rgb::Hex() const {
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", r, g, b);
    return buf;
}

}  // namespace svg2level
