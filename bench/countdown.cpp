// A countdown shown while the loop sleeps (the window's paced loop, headless): how late its text
// changes after each second passes, on the wall clock. Counters: the latest change (`late_ms`),
// the mean, and the frames run over the countdown's 6 s (a sleeping loop runs a few a second).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "core/TimerNodeController.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "gui/Text.h"
#include "support/HeadlessEngine.h"

namespace {

constexpr double kSeconds = 6.5;

void BM_CountdownTicksWhileTheLoopSleeps(benchmark::State& state) {
    double latest = 0, sum = 0;
    int changes = 0, frames = 0;
    for (auto _ : state) {
        testsupport::HeadlessEngine::Options options;
        options.paced = true;
        options.failOnErrors = false;
        testsupport::HeadlessEngine engine(options);
        gui::Text text;
        QCore::TimerNodeController timer(&text, QCore::TimerNodeEndType::DoNothing, "");
        using Wall = std::chrono::steady_clock;
        const Wall::time_point start = Wall::now();
        timer.SetEndTime(QCore::DateTime::Now().AddSeconds(kSeconds));
        std::string shown = text.text();
        engine::Engine::I().AddHook(
            engine::Engine::Stage::Update,
            [&] {
                timer.Update();
                if (text.text() != shown) {
                    shown = text.text();
                    // The text shows whole seconds left: it changes as each half-second mark of
                    // the start passes (6.5 s -> "0:05" at 0.5 s, ...).
                    const double at = std::chrono::duration<double>(Wall::now() - start).count();
                    const double due = std::floor(at - 0.5) + 0.5;
                    const double late = 1000 * (at - due);
                    latest = std::max(latest, late), sum += late, ++changes;
                }
                if (timer.IsOver())
                    engine::Device::Quit();
            },
            true);
        engine.Run();
        frames += engine::Time::frameCount();
    }
    state.counters["late_ms"] = latest;
    state.counters["mean_late_ms"] = changes ? sum / changes : 0;
    state.counters["frames"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CountdownTicksWhileTheLoopSleeps)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
