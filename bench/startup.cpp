// The first frames of a new player's run (headless, 750 x 1334, drawing on, the whole frame
// loop): how long each frame takes once the main screen is up. Counters: the longest frame from
// the one that first shows the main screen on (`longest_ms`, and how many frames after the first
// main-screen frame it came, `at_frame`), and the frame that showed it (`shown_ms`).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "app/MainLoop.h"
#include "engine/Engine.h"
#include "support/HeadlessEngine.h"
#include "ui/UIManager.h"

namespace {

constexpr int kFramesAfter = 120;

double FrameMs(testsupport::HeadlessEngine& engine) {
    const auto start = std::chrono::steady_clock::now();
    engine.RunFrames(1);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void BM_StartUpFramesAfterTheMainScreen(benchmark::State& state) {
    double longest = 0, shown = 0;
    int at = 0;
    for (auto _ : state) {
        testsupport::HeadlessEngine::Options options;
        options.failOnErrors = false;
        options.render = true;
        testsupport::HeadlessEngine engine(options);
        MainLoop::I();
        double ms = 0;
        for (int i = 0; i < 2000 && !UIManager::I().CheckUIOpen(UIId::Main); ++i)
            ms = FrameMs(engine);
        shown = std::max(shown, ms);
        for (int i = 1; i <= kFramesAfter; ++i) {
            ms = FrameMs(engine);
            if (ms > longest)
                longest = ms, at = i;
        }
    }
    state.counters["shown_ms"] = shown;
    state.counters["longest_ms"] = longest;
    state.counters["at_frame"] = at;
}
BENCHMARK(BM_StartUpFramesAfterTheMainScreen)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
