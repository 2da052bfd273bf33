// Writing and reading a large player record: 1,000 level entries and 20 bag items.
#include <benchmark/benchmark.h>

#include "data/CompBag.h"
#include "data/CompLevel.h"
#include "data/LocalUser.h"

namespace {

// Fills one player record in memory and times both directions: toJson on that record, and building
// a LocalUser from the text it produced. Making the record stays outside the timed loops.
std::unique_ptr<LocalUser> LargeRecord() {
    auto user = std::make_unique<LocalUser>("TessaAccount");
    // Held by reference, so the entries land in the record itself and not in a copy.
    auto& level = user->Extra.Get<CompLevel>();
    // Ids run from 1001 to 2000 and the two statuses alternate: 1001 is UnClear, 1002 Clear1.
    for (int i = 0; i < 1000; ++i)
        level.levelList.push_back({1001 + i, i % 2 ? LevelStatus::Clear1 : LevelStatus::UnClear});
    auto& bag = user->Extra.Get<CompBag>();
    for (int i = 0; i < 20; ++i)
        bag.items.push_back({i + 1, Table::GoodsType::NoAd, i, QCore::DateTime::Now()});
    user->Info.DiamondValue = 1234;
    return user;
}

void BM_RecordToJson(benchmark::State& state) {
    auto user = LargeRecord();
    for (auto _ : state) benchmark::DoNotOptimize(user->toJson());
}
BENCHMARK(BM_RecordToJson)->Unit(benchmark::kMicrosecond);

void BM_RecordLoad(benchmark::State& state) {
    std::string text = LargeRecord()->toJson();
    state.counters["bytes"] = static_cast<double>(text.size());
    for (auto _ : state) {
        LocalUser loaded("TessaAccount", text);
        benchmark::DoNotOptimize(loaded.Info.DiamondValue);
    }
}
BENCHMARK(BM_RecordLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
