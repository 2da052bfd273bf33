// Converting a player's SVG picture into a level picture, the whole way (reading, cutting,
// checks): the slowest of the shipped icons to convert (the sunflower), and the largest picture
// the limits let through (156 shapes of 180 corners each, cut into 160 pieces: near the level
// reader's corner limit).
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "puzzle/PictureImport.h"
#include "support/Fixtures.h"

namespace {

std::string LargestAllowed() {
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 1200 1300\">";
    char point[48];
    for (int k = 0; k < 156; ++k) {
        const double cx = k % 12 * 100 + 50, cy = k / 12 * 100 + 50;
        char fill[32];
        std::snprintf(fill, sizeof fill, "#%02x%02x%02x", 40 + k % 12 * 17, 30 + k / 12 * 17,
                      (k * 53) % 256);
        svg += std::string("<polygon fill=\"") + fill + "\" points=\"";
        for (int t = 0; t < 180; ++t) {
            const double a = 2 * M_PI * t / 180, r = 44 + 4 * std::sin(7 * a);
            std::snprintf(point, sizeof point, "%.2f,%.2f ", cx + r * std::cos(a),
                          cy + r * std::sin(a));
            svg += point;
        }
        svg += "\"/>";
    }
    return svg + "</svg>";
}

void BM_ConvertShippedIcon(benchmark::State& state) {
    const std::string svg = testsupport::ReadFixture("puzzle/pictures/sunflower.svg");
    int pieces = 0;
    for (auto _ : state) pieces = PictureImport::Convert(svg, "Sunflower", 0).pieces;
    state.counters["pieces"] = pieces;
}
BENCHMARK(BM_ConvertShippedIcon)->Unit(benchmark::kMillisecond);

void BM_ConvertLargestAllowed(benchmark::State& state) {
    const std::string svg = LargestAllowed();
    int pieces = 0;
    for (auto _ : state) pieces = PictureImport::Convert(svg, "Largest", 0).pieces;
    state.counters["pieces"] = pieces;
}
BENCHMARK(BM_ConvertLargestAllowed)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
