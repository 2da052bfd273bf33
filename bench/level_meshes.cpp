// Mesh building for level pictures: triangulating one polygon up to the size the level reader
// allows (a concave star, the slow case of ear clipping).
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "gui/Painter.h"

namespace {

std::vector<glm::vec2> Star(int n) {
    std::vector<glm::vec2> out;
    for (int i = 0; i < n; ++i) {
        const float t = 2 * std::numbers::pi_v<float> * i / n;
        const float r = i % 2 ? 300.0f : 200.0f;
        out.push_back({r * std::cos(t), r * std::sin(t)});
    }
    return out;
}

void BM_TriangulateStar(benchmark::State& state) {
    const std::vector<glm::vec2> star = Star(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(gui::Triangulate(star));
}
BENCHMARK(BM_TriangulateStar)->Arg(380)->Arg(1024)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace
