// Loading a package the size of a main screen: 60 nodes, 4 controllers, 6 transitions.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "gui/Package.h"

namespace {

// Builds a package description as JSON text, then times how long the package loader takes to turn
// that text into a package. The parts refer to each other by generated names: nodes n0 to n59 are
// the targets of transitions, and controllers c0 to c3 drive the nodes' gears. Changing one of the
// counts therefore means checking the index arithmetic that builds those names.
std::string MainScreenPackage() {
    using nlohmann::json;
    json children = json::array();
    json controllers = json::array();
    for (int c = 0; c < 4; ++c) {
        // The JSON library makes a brace list an object only if every element is a pair led by a
        // string; the list of page names therefore stays an array.
        controllers.push_back({{"name", "c" + std::to_string(c)}, {"pages", {"a", "b", "c"}}});
    }
    for (int i = 0; i < 60; ++i) {
        json child = {
            {"name", "n" + std::to_string(i)}, {"xy", {i * 10, i * 20}}, {"size", {100, 40}}};
        // The kinds take turns, which gives 15 nodes of each of the four.
        switch (i % 4) {
            case 0:
                child.update(
                    {{"type", "shape"}, {"shape", "rect"}, {"radius", 12}, {"fill", "#ff8800"}});
                break;
            case 1:
                child.update(
                    {{"type", "text"}, {"text", "Level"}, {"fontSize", 28}, {"color", "#ffffff"}});
                break;
            case 2:
                child.update({{"type", "loader"}, {"url", "kite/none"}, {"fill", "scale"}});
                break;
            default:
                child.update({{"type", "shape"},
                              {"shape", "polygon"},
                              {"points", {{0, 0}, {10, 0}, {5, 9}}}});
                break;
        }
        // Twelve nodes get a gear. Node 15, for example, follows c3: page b hides it and page c
        // makes it half transparent. The remainder by 4 must stay below the number of controllers.
        if (i % 5 == 0)
            child["gears"] = {{"c" + std::to_string(i % 4),
                               {{"b", {{"visible", false}}}, {"c", {{"alpha", 0.5}}}}}};
        children.push_back(child);
    }
    json transitions = json::array();
    for (int t = 0; t < 6; ++t) {
        json items = json::array();
        for (int k = 0; k < 4; ++k) {
            // Transition t animates four nodes of its own: t = 5, k = 3 gives n23, still within
            // the 60 nodes.
            items.push_back({{"time", k * 0.1},
                             {"target", "n" + std::to_string(t * 4 + k)},
                             {"prop", "alpha"},
                             {"from", 0},
                             {"to", 1},
                             {"duration", 0.3},
                             {"ease", "quadOut"}});
        }
        // The label sits where the last item finishes: start 0.3 plus duration 0.3.
        transitions.push_back(
            {{"name", "t" + std::to_string(t)}, {"items", items}, {"labels", {{"end", 0.6}}}});
    }
    json doc = {{"name", "bench_main"},
                {"components",
                 {{"MainUI",
                   {{"size", {750, 1334}},
                    {"controllers", controllers},
                    {"children", children},
                    {"transitions", transitions}}}}}};
    return doc.dump(1);
}

void BM_LoadMainScreenPackage(benchmark::State& state) {
    const std::string text = MainScreenPackage();
    for (auto _ : state) {
        // The name must match the one in the document, so that each pass loads afresh. The removal
        // is part of the measured time.
        gui::Package::RemovePackage("bench_main");
        benchmark::DoNotOptimize(gui::Package::AddPackageFromText(text, "bench_main.json"));
    }
}
BENCHMARK(BM_LoadMainScreenPackage)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
