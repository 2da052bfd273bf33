// DataCache.Init over tables of 1,000 levels: the parse time on the worker threads, without the
// frame waits (the routine is resumed back to back until it finishes).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Resources.h"
#include "support/TempDir.h"
#include "tables/DataCache.h"
#include "tables/TableLevel.h"

namespace {

// Writes three small JSON tables into a temporary folder, points the resource root at it and times
// repeated DataCache initialisation from there. The level count comes from the benchmark argument
// and is compared with the loaded table at the end.
void WriteTables(const std::filesystem::path& dir, int levels) {
    std::ofstream out(dir / "TableLevel.json");
    out << R"({"list": [)";
    for (int i = 0; i < levels; ++i) {
        // Twelve levels share a Level number, and Type cycles through 1 to 3 with Quantity 10 on
        // Type 2: i = 13 gives ID 1014, Level 2, Type 2, Quantity 10.
        out << (i ? "," : "") << R"({"ID": )" << 1001 + i << R"(, "Level": )" << 1 + i / 12
            << R"(, "Address": "/level/)" << 1001 + i << R"(", "Type": )" << 1 + i % 3
            << R"(, "Tip": "level", "Quantity": )" << (i % 3 == 1 ? 10 : 1)
            << R"(, "ShinyX": 0, "ShinyY": 0})";
    }
    out << "]}";
    // This unnamed stream closes at the end of its statement, and the level stream when the
    // function returns, so the files are complete before Init reads them.
    std::ofstream(dir / "TableGameCfg.json") << R"({"list": [{"HintTime": 30, "UnitAngle": 180}]})";
    std::ofstream(dir / "TableGoods.json")
        << R"({"list": [{"ProductId": 1, "BuyType": 1, "GoodsType": 1, "Quantity": 1}]})";
}

void BM_DataCacheInit(benchmark::State& state) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir.path() / "data");
    WriteTables(dir.path() / "data", static_cast<int>(state.range(0)));
    engine::Resources::SetRoot(dir.path());
    for (auto _ : state) {
        engine::Routine r = Table::DataCache::Init("data/");
        while (!r.Done()) r.Resume();
    }
    // Checked once, after the last pass: a short table, or rows piling up over repeated loads,
    // marks the run as an error.
    if (Table::DataCache::GetTable<Table::TableLevel>().size() !=
        static_cast<size_t>(state.range(0)))
        state.SkipWithError("levels missing");
}
BENCHMARK(BM_DataCacheInit)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
