#pragma once
// The one random source. Every random number of the game is drawn here, so one seed
// (--seed) replays a run exactly. Ranges follow the usual game-engine conventions.
#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    static void Seed(std::uint32_t seed);
    // Float in [min, max] (both ends inclusive).
    static float Range(float min, float max);
    // Integer in [min, max) (max exclusive); returns min when max <= min.
    static int Range(int min, int max);
    // Float in [0, 1].
    static float Value();
    static std::mt19937& Generator();
};

}  // namespace engine
