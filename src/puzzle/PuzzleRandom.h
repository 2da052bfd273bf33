#pragma once
// A random generator for one layout of the puzzle, seeded from the game's one random source
// (so a fixed --seed replays the same scatter and start view).
#include <random>

class PuzzleRandom {
  public:
    PuzzleRandom();
    // In [0, 1).
    double NextDouble();
    // In [min, max); min when max <= min.
    int Next(int min, int max);

  private:
    std::mt19937 _gen;
};
