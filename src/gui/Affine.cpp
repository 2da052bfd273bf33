/*
 * Finds the longer of the transformed x and y unit vectors.
 */
#include "gui/Affine.h"

#include <algorithm>
#include <cmath>

namespace gui {

float Affine::MaxScale() const {
    return std::max(std::sqrt(a * a + b * b), std::sqrt(c * c + d * d));
}

}  // namespace gui
