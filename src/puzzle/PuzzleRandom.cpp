/*
 * Seeds its own generator with a single draw from the engine's, so later draws here do not advance
 * that one.
 */
#include "puzzle/PuzzleRandom.h"

#include "engine/Random.h"

PuzzleRandom::PuzzleRandom() : _gen(engine::Random::Generator()()) {}

double PuzzleRandom::NextDouble() {
    // 53 random bits: never 1.
    return std::generate_canonical<double, 53>(_gen) * (1.0 - 1e-16);
}

int PuzzleRandom::Next(int min, int max) {
    if (max <= min)
        return min;
    // The distribution includes both ends, hence max - 1: Next(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, max - 1)(_gen);
}
