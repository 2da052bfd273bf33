// Removing and re-adding 5,000 children of one node (the puzzle does it on every drag step).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "gui/Shape.h"

namespace {

void BM_RemoveAndReAddChildren(benchmark::State& state) {
    std::vector<std::unique_ptr<gui::Shape>> pieces;
    for (int i = 0; i < 5000; ++i) pieces.push_back(std::make_unique<gui::Shape>());
    gui::Node root;
    for (auto& p : pieces) root.AddChild(p.get());
    for (auto _ : state) {
        root.RemoveChildren();
        for (auto& p : pieces) root.AddChild(p.get());
        benchmark::DoNotOptimize(root.numChildren());
    }
    root.RemoveChildren();
}
BENCHMARK(BM_RemoveAndReAddChildren)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
