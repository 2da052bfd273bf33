#pragma once
// Small shared helpers of the core framework (all static).
//
// Numbers and vectors:
//   Hex2Ten("7F") == 127: the value of a string of hexadecimal digits (either case); a character
//     that is not a digit counts as 0 but keeps its place ("1g" == 16); "" == 0. Level colours
//     "#RRGGBB" are read two digits at a time.
//   VectorNormal(v1, v2): the normal of the plane through the origin spanned by v1 and v2,
//     scaled so that its y is 1 (not normalised). Not finite when the plane contains the y axis.
#include <glm/vec3.hpp>
#include <string>

namespace QCore {

class Utils {
  public:
    // --- numbers and vectors ---
    static int Hex2Ten(const std::string& hex);
    static glm::vec3 VectorNormal(const glm::vec3& v1, const glm::vec3& v2);

    // --- blur, render layers and shine (on the UI toolkit's renderer) ---
};

}  // namespace QCore
