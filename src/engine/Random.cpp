/*
 * Draws from one shared generator, seeded from the clock on first use until Seed replaces its
 * state.
 */
#include "engine/Random.h"

#include <cmath>
#include <limits>

#include "engine/Clock.h"

namespace engine {

std::mt19937& Random::Generator() {
    static std::mt19937 gen(static_cast<std::uint32_t>(Clock::Now().time_since_epoch().count()));
    return gen;
}

void Random::Seed(std::uint32_t seed) {
    Generator().seed(seed);
}

float Random::Range(float min, float max) {
    if (max <= min)
        return min;
    // The distribution's upper end is exclusive, so it is set one float above max to bring max
    // into range; std::min then caps the result.
    std::uniform_real_distribution<float> d(min,
                                            std::nextafter(max, std::numeric_limits<float>::max()));
    return std::min(d(Generator()), max);
}

int Random::Range(int min, int max) {
    if (max <= min)
        return min;
    return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

}  // namespace engine
