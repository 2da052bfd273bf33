// Event bus throughput: 10,000 events posted, then delivered to 10 listeners in one Update.
#include <benchmark/benchmark.h>

#include <string>

#include "core/QEventMgr.h"

namespace {

// Both benchmarks register ten summing listeners on the shared event manager, post integers with
// dispatchEvent and have them delivered by Update inside the timed loop. The listeners live on the
// benchmark's stack while the manager outlives it, so each function unregisters them before it
// returns.
struct Listener {
    long heard = 0;
    // The cast needs a payload of exactly int: std::any_cast throws for a long or a size_t, so the
    // posting loops must keep an int counter.
    void OnEvent(const std::any& data) { heard += std::any_cast<int>(data); }
};

void BM_PostAndDeliver10kTo10Listeners(benchmark::State& state) {
    auto& mgr = QCore::QEventMgr::I();
    const std::string name = "Bench.Event";
    Listener listeners[10];
    for (auto& l : listeners)
        mgr.addEvent(name, &l, QCore::QEventCallback1::Bind(&l, &Listener::OnEvent));
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) mgr.dispatchEvent(name, i);
        mgr.Update();
    }
    benchmark::DoNotOptimize(listeners[9].heard);
    for (auto& l : listeners) mgr.removeEvent(&l);
}
BENCHMARK(BM_PostAndDeliver10kTo10Listeners)->Unit(benchmark::kMillisecond);

// The same load spread over ten names, one listener each, posted in turn.
void BM_PostAndDeliver10kOverTenNames(benchmark::State& state) {
    auto& mgr = QCore::QEventMgr::I();
    std::string names[10];
    Listener listeners[10];
    for (int n = 0; n < 10; ++n) {
        names[n] = "Bench.Name" + std::to_string(n);
        mgr.addEvent(names[n], &listeners[n],
                     QCore::QEventCallback1::Bind(&listeners[n], &Listener::OnEvent));
    }
    for (auto _ : state) {
        // Event 23 goes to Bench.Name3, so each listener hears 1,000 events an iteration.
        for (int i = 0; i < 10000; ++i) mgr.dispatchEvent(names[i % 10], i);
        mgr.Update();
    }
    benchmark::DoNotOptimize(listeners[9].heard);
    for (auto& l : listeners) mgr.removeEvent(&l);
}
BENCHMARK(BM_PostAndDeliver10kOverTenNames)->Unit(benchmark::kMillisecond);

}  // namespace
