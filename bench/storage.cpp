// Stored settings with a save-record-sized value (64 KB): what set* costs the main thread, and
// how long until the value is durable (set + Flush).
#include <benchmark/benchmark.h>

#include <string>

#include "engine/SettingsStore.h"
#include "support/TempDir.h"

namespace {

std::string Record() {
    std::string value(64 * 1024, ' ');
    for (std::size_t i = 0; i < value.size(); ++i) value[i] = char('a' + (i * 7919) % 26);
    return value;
}

void BM_SetString64KMainThread(benchmark::State& state) {
    testsupport::TempDir dir;
    auto& store = engine::SettingsStore::I();
    store.Open(dir.path());
    std::string value = Record();
    int n = 0;
    for (auto _ : state) {
        value[0] = char('a' + n++ % 26);  // a changed record each time, as in the game
        store.setString("tessa_data_player", value);
    }
    store.Close();
}
BENCHMARK(BM_SetString64KMainThread)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

void BM_SetString64KUntilDurable(benchmark::State& state) {
    testsupport::TempDir dir;
    auto& store = engine::SettingsStore::I();
    store.Open(dir.path());
    std::string value = Record();
    int n = 0;
    for (auto _ : state) {
        value[0] = char('a' + n++ % 26);
        store.setString("tessa_data_player", value);
        store.Flush();
    }
    store.Close();
}
BENCHMARK(BM_SetString64KUntilDurable)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
