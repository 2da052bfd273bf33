// Taking 5,000 children off one node and adding them back (the puzzle does it on every drag
// step, to draw its pieces in depth order).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "gui/Shape.h"

namespace {

void BM_RemoveAndReAddChildren(benchmark::State& state) {
    gui::Node root;
    std::vector<gui::Shape*> pieces;
    for (int i = 0; i < 5000; ++i)
        pieces.push_back(static_cast<gui::Shape*>(root.AddChild(std::make_unique<gui::Shape>())));
    std::vector<std::unique_ptr<gui::Shape>> taken(pieces.size());
    for (auto _ : state) {
        for (size_t i = pieces.size(); i-- > 0;) taken[i] = root.RemoveChild(pieces[i]);
        for (auto& p : taken) root.AddChild(std::move(p));
        benchmark::DoNotOptimize(root.numChildren());
    }
}
BENCHMARK(BM_RemoveAndReAddChildren)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
