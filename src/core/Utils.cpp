/*
 * Holds two pure calculations, reading hexadecimal text and finding a plane's normal; neither
 * keeps state.
 */
#include "core/Utils.h"

#include <cstdint>

namespace QCore {

namespace {

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return 0;
}

}  // namespace

int Utils::Hex2Ten(const std::string& hex) {
    // Unsigned arithmetic: more than eight digits wrap instead of overflowing.
    std::uint32_t value = 0;
    // "ff" runs 0*16+15 = 15, then 15*16+15 = 255.
    for (char ch : hex) value = value * 16u + static_cast<std::uint32_t>(HexDigit(ch));
    return static_cast<int>(value);
}

glm::vec3 Utils::VectorNormal(const glm::vec3& v1, const glm::vec3& v2) {
    // Solves n·v1 = 0 and n·v2 = 0 with n.y fixed at 1: (1,2,0) and (0,3,1) give (-2,1,-3).
    const float x = (v1.z * v2.y - v1.y * v2.z) / (v1.x * v2.z - v1.z * v2.x);
    const float z = (v1.x * v2.y - v1.y * v2.x) / (v1.z * v2.x - v1.x * v2.z);
    return {x, 1.0f, z};
}

}  // namespace QCore
