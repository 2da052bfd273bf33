// One drag step of the picture puzzle (turn every piece, sort by depth, re-add to the drawing
// root) and the load of a level picture (read, parse, normalise, build from the pools, scatter,
// start view), for pictures of many pieces generated here.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Random.h"
#include "engine/Resources.h"
#include "gui/Component.h"
#include "puzzle/CompPictureShape.h"
#include "support/TempDir.h"

namespace {

// A picture of n small triangles and ellipses spread over a 1000 x 1000 box.
std::string Picture(int n) {
    std::string s = R"({"Name":"bench","Rect":{"x":0,"y":0,"width":1000,"height":1000},"Shapes":[)";
    for (int i = 0; i < n; ++i) {
        const float x = static_cast<float>((i * 37) % 980), y = static_cast<float>((i * 91) % 980);
        if (i)
            s += ",";
        if (i % 2) {
            s += R"({"Type":"Ellipse","Fill":"#3080c0","cx":)" + std::to_string(x + 10) +
                 R"(,"cy":)" + std::to_string(y + 10) + R"(,"rx":8,"ry":6})";
        } else {
            s += R"({"Type":"Polygon","Fill":"#c08030","Points":[{"x":)" + std::to_string(x) +
                 R"(,"y":)" + std::to_string(y) + R"(},{"x":)" + std::to_string(x + 20) +
                 R"(,"y":)" + std::to_string(y) + R"(},{"x":)" + std::to_string(x + 10) +
                 R"(,"y":)" + std::to_string(y + 20) + "}]}";
        }
    }
    return s + "]}";
}

struct Bench {
    testsupport::TempDir dir;
    CompPictureShape puzzle;
    Table::TableLevel level;

    explicit Bench(int n) {
        std::filesystem::create_directories(dir.path() / "data");
        std::ofstream(dir.path() / "data" / "bench.json") << Picture(n);
        engine::Resources::SetRoot(dir.path());
        engine::Random::Seed(1);
        auto root = std::make_unique<gui::Component>();
        root->SetName("root");
        puzzle.AddChild(std::move(root));
        puzzle.SetSize(600, 600);
        puzzle.ConstructFromXML();
        Table::TableGameCfg cfg;
        cfg.UnitAngle = 180;
        cfg.RotationalInertia = 0.9f;
        cfg.ClearedCheckAngle = 12;
        puzzle.SetGameCfg(cfg);
        level.ID = 1;
        level.Address = "/bench";
    }
};

void BM_DragStep(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)));
    if (!b.puzzle.SetData(b.level, true, false))
        state.SkipWithError("picture not loaded");
    float t = 0;
    for (auto _ : state) {
        t += 0.1f;
        b.puzzle.SetRotationByTouch({12 * std::cos(t), 9 * std::sin(t), 0}, false);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DragStep)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SetData(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)));
    b.puzzle.SetData(b.level, true, false);  // fills the pools
    const int created = b.puzzle.pools().created();
    for (auto _ : state) {
        if (!b.puzzle.SetData(b.level, true, false))
            state.SkipWithError("picture not loaded");
    }
    state.counters["new_pieces"] = b.puzzle.pools().created() - created;
}
BENCHMARK(BM_SetData)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
