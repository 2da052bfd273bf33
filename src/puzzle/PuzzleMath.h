#pragma once
// The vector conventions of the puzzle, in one place: single-precision vectors, unit quaternions,
// angles in degrees. Forward (0, 0, 1) is the picture's normal in the home view, right (1, 0, 0)
// its x-axis; picture coordinates grow right and down.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace PuzzleMath {

inline constexpr glm::vec3 forward{0.0f, 0.0f, 1.0f};
inline constexpr glm::vec3 right{1.0f, 0.0f, 0.0f};
inline constexpr glm::vec3 up{0.0f, 1.0f, 0.0f};
inline constexpr glm::vec3 left{-1.0f, 0.0f, 0.0f};

// -1, 0 or +1.
float Sign(float v);
double Sign(double v);
// Rotation of `degrees` about `axis` (normalised here); a zero axis is no rotation.
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
// Unsigned angle between two vectors, 0 to 180 degrees; 0 when either is (nearly) zero.
float Angle(const glm::vec3& a, const glm::vec3& b);
// Angle(a, b) signed by n . (a x b); a zero product counts as positive.
float SignedAngle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& n);
// `v` without its component along `normal` (v itself for a zero normal).
glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& normal);

}  // namespace PuzzleMath
