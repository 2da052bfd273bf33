/*
 * Small vector helpers whose degenerate inputs give a defined result instead of a division by
 * zero. SignedAngle builds on Angle and only adds the sign.
 */
#include "puzzle/PuzzleMath.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace PuzzleMath {

float Sign(float v) {
    return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f);
}
double Sign(double v) {
    return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0);
}

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
    const float len = glm::length(axis);
    // Written as a negated comparison so that a NaN length also ends here.
    if (!(len > 1e-12f))
        return glm::quat(1, 0, 0, 0);
    return glm::angleAxis(glm::radians(degrees), axis / len);
}

float Angle(const glm::vec3& a, const glm::vec3& b) {
    const float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (!(denom > 1e-15f))
        return 0.0f;
    // Rounding can push the cosine of parallel vectors just past 1, where acos gives NaN.
    const float c = std::clamp(glm::dot(a, b) / denom, -1.0f, 1.0f);
    return glm::degrees(std::acos(c));
}

float SignedAngle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& n) {
    const float angle = Angle(a, b);
    return glm::dot(n, glm::cross(a, b)) < 0 ? -angle : angle;
}

glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& normal) {
    const float nn = glm::dot(normal, normal);
    if (!(nn > 1e-12f))
        return v;
    // Dividing by the squared length allows a normal of any length: (3, 4, 5) with normal (0, 0,
    // 2) gives 10 / 4 = 2.5 and leaves (3, 4, 0).
    return v - normal * (glm::dot(v, normal) / nn);
}

}  // namespace PuzzleMath
