// Mesh building for level pictures: triangulating one polygon up to the size the level reader
// allows (a concave star, the slow case of ear clipping), and every polygon of the shipped level
// with the most corners (what a level's first frame did on the main thread before its meshes
// were made ahead), and the worker's whole run over the shipped level table.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "BuildPaths.h"
#include "engine/Resources.h"
#include "gui/Painter.h"
#include "puzzle/LevelPicture.h"
#include "puzzle/LevelPictureCache.h"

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

void BM_TriangulateBiggestLevel(benchmark::State& state) {
    engine::Resources::SetRoot(TESSA_SOURCE_ASSETS);
    std::optional<gui::VectorPicture> biggest;
    size_t most = 0;
    for (int id = 1001; id <= 1200; ++id) {
        auto pic = LevelPicture::ToVectorPicture(
            LevelPicture::Load("/level/" + std::to_string(id), false));
        if (!pic)
            continue;
        size_t points = 0;
        for (const auto& s : pic->shapes) points += s.points.size();
        if (points > most)
            most = points, biggest = std::move(pic);
    }
    if (!biggest)
        state.SkipWithError("no level pictures");
    for (auto _ : state)
        for (const auto& s : biggest->shapes)
            if (s.kind == gui::VectorShape::Kind::Polygon)
                benchmark::DoNotOptimize(gui::Triangulate(s.points));
    state.counters["points"] = static_cast<double>(most);
}
BENCHMARK(BM_TriangulateBiggestLevel)->Unit(benchmark::kMillisecond);

void BM_PrepareShippedLevels(benchmark::State& state) {
    engine::Resources::SetRoot(TESSA_SOURCE_ASSETS);
    std::vector<std::string> addresses;
    for (int id = 1001; id <= 1200; ++id)
        if (engine::Resources::Exists("data/level/" + std::to_string(id)))
            addresses.push_back("/level/" + std::to_string(id));
    for (auto _ : state) {
        LevelPictureCache cache(addresses);
        benchmark::DoNotOptimize(cache.Meshes(addresses.back()));  // waits for the last one
    }
    state.counters["levels"] = static_cast<double>(addresses.size());
}
BENCHMARK(BM_PrepareShippedLevels)->Unit(benchmark::kMillisecond);

}  // namespace
