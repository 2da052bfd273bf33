/*
 * Checks how tables are loaded, parsed and looked up through the static DataCache. The fixture
 * empties the cache around each test and points the resource root at the test data; RunToEnd then
 * drives the loading routine as a frame loop would. Some tests skip loading and call
 * GameTable::Parse on text set by hand. The thread test swaps in a slow record type that reports
 * on its own parses through file-level counters, which the test resets first.
 */
#include <gtest/gtest.h>
#include "BuildPaths.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Thread.h"
#include "support/LogCapture.h"
#include "tables/DataCache.h"
#include "tables/GameTable.h"
#include "tables/LevelType.h"
#include "tables/TableGameCfg.h"
#include "tables/TableGoods.h"
#include "tables/TableLevel.h"

using namespace Table;

namespace {

// Runs a routine frame by frame, a millisecond apart; returns the number of frames it took.
int RunToEnd(engine::Routine r) {
    // The cap of 5000 frames turns a routine that never ends into a failed expectation instead of
    // a hang. The sleep gives worker threads time to progress between frames, and an exception
    // kept by the routine is rethrown into the test.
    int frames = 0;
    while (!r.Done() && frames < 5000) {
        r.Resume();
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(r.Done());
    r.RethrowIfFailed();
    return frames;
}

// A predicate that accepts each record, so a lookup with it returns the first one, or null when
// the table is empty.
template <class T>
bool Any(const T&) {
    return true;
}

class DataCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The cache is static, so tables left by an earlier test would otherwise be visible here.
        DataCache::Clear();
        engine::Resources::SetRoot(std::string(TESSA_TEST_FIXTURES) + "/tables");
    }
    void TearDown() override { DataCache::Clear(); }
};

}  // namespace

TEST_F(DataCacheTest, LoadsAllThreeTablesWithFieldsByName) {
    testsupport::LogCapture log;
    RunToEnd(DataCache::Init("good/"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Log, "@inUseThread = 0"));

    auto levels = DataCache::GetTable<TableLevel>();
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0]->ID, 1001);
    EXPECT_EQ(levels[0]->Address, "/p/1001");
    EXPECT_EQ(levels[0]->Tip, "apple");
    EXPECT_FLOAT_EQ(levels[0]->ShinyX, 12.5f);
    EXPECT_FLOAT_EQ(levels[0]->ShinyY, -4.0f);
    EXPECT_EQ(static_cast<LevelType>(levels[1]->Type), LevelType::Diamond);
    EXPECT_EQ(levels[1]->Quantity, 30);
    // Missing keys leave zero / empty.
    EXPECT_EQ(levels[2]->Quantity, 0);
    EXPECT_EQ(levels[2]->Tip, "");

    // The first record wins, whatever follows it.
    const TableGameCfg* cfg = DataCache::GetTableData<TableGameCfg>(Any<TableGameCfg>);
    ASSERT_NE(cfg, nullptr);
    EXPECT_FLOAT_EQ(cfg->HintTime, 30);
    EXPECT_FLOAT_EQ(cfg->ShinyBrightness, 0.6f);
    EXPECT_FLOAT_EQ(cfg->UnitAngle, 180);

    auto goods =
        DataCache::GetTableDataList<TableGoods>([](const TableGoods& g) { return g.BuyType == 2; });
    ASSERT_EQ(goods.size(), 1u);
    EXPECT_EQ(goods[0]->ProductId, 3);
    EXPECT_EQ(goods[0]->GooglePlayId, "");

    // The index is the zero-based position in the table: ID 2001 is the third record, hence 2. No
    // match gives -1.
    EXPECT_EQ(DataCache::GetItemIndex<TableLevel>([](const TableLevel& l) { return l.ID == 2001; }),
              2);
    EXPECT_EQ(DataCache::GetItemIndex<TableLevel>([](const TableLevel& l) { return l.ID == 7; }),
              -1);
    EXPECT_EQ(DataCache::GetTableData<TableLevel>([](const TableLevel& l) { return l.ID == 7; }),
              nullptr);
    EXPECT_TRUE(
        DataCache::GetTableDataList<TableLevel>([](const TableLevel&) { return false; }).empty());
}

TEST_F(DataCacheTest, BrokenGoodsIsLoggedAndLoadingStillCompletes) {
    testsupport::LogCapture log;
    RunToEnd(DataCache::Init("broken/"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "WorkFunction Exception = "));
    // A failed parse costs only its own table: goods is empty, yet the three levels are there.
    EXPECT_TRUE(DataCache::GetTable<TableGoods>().empty());
    EXPECT_EQ(DataCache::GetTable<TableLevel>().size(), 3u);
    // An empty "list" gives an empty table: no record, a null lookup.
    EXPECT_EQ(DataCache::GetTableData<TableGameCfg>(Any<TableGameCfg>), nullptr);
    // The failed parse must also be counted as finished and its thread given back, so both
    // counters end at zero.
    EXPECT_EQ(DataCache::UncompleteWorkCount(), 0);
    EXPECT_EQ(DataCache::InUseThread(), 0);
}

TEST_F(DataCacheTest, NoListEmptyTextAndMissingFileLoadEmpty) {
    testsupport::LogCapture log;
    RunToEnd(DataCache::Init("nolist/"));
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Error, "nolist/TableGoods"));  // the missing file is named
    EXPECT_EQ(DataCache::GetTableData<TableLevel>(Any<TableLevel>), nullptr);
    EXPECT_EQ(DataCache::GetTableData<TableGameCfg>(Any<TableGameCfg>), nullptr);
    EXPECT_EQ(DataCache::GetTableData<TableGoods>(Any<TableGoods>), nullptr);
}

TEST_F(DataCacheTest, ATableNestedTooDeepIsRefusedBeforeItIsRead) {
    Table::GameTable table(Table::TableType::Of<TableLevel>());
    table.text = R"({"list":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    try {
        table.Parse();
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
        // A list whose elements are not objects is refused as well (see the cases in
        // GameTableTest), so the message has to show that depth was the reason.
        EXPECT_NE(std::string(e.what()).find("nested deeper than"), std::string::npos) << e.what();
    }
}

TEST_F(DataCacheTest, TableNamesCompareWithoutCase) {
    auto table = std::make_unique<GameTable>(TableType::Of<TableLevel>());
    table->text = R"({"list": [{"ID": 42}]})";
    table->Parse();
    DataCache::AddTable("tablelevel", std::move(table));
    const TableLevel* l = DataCache::GetTableData<TableLevel>(Any<TableLevel>);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->ID, 42);
    // Storing again under another spelling replaces the table.
    auto other = std::make_unique<GameTable>(TableType::Of<TableLevel>());
    // This table was never parsed and has no records, so the null lookup below proves that it took
    // the place of the one holding ID 42.
    DataCache::AddTable("TABLELEVEL", std::move(other));
    EXPECT_EQ(DataCache::GetTableData<TableLevel>(Any<TableLevel>), nullptr);
}

TEST(GameTableTest, RejectsWhatIsNotATable) {
    struct Case {
        const char* text;
        bool throws;
        size_t records;
    };
    // Empty text and an absent "list" count as an empty table, while a wrong shape throws. Numbers
    // are judged by value: 3.0 is whole and accepted, 1.5 is not whole, and 1e12 does not fit a
    // 32-bit int.
    const Case cases[] = {
        {"", false, 0},
        {R"({"list": []})", false, 0},
        {R"({"List": [{"ID": 1}]})", false, 0},  // the key is exact
        {R"({"list": [{"ID": 1}, {"ID": 2}]})", false, 2},
        {R"({"list": [{"ID": 3.0}]})", false, 1},
        {R"({"list": {"a": {"ID": 1}}})", true, 0},
        {R"({"list": [1, 2]})", true, 0},
        {R"({"list": [{"ID": "x"}]})", true, 0},
        {R"({"list": [{"ID": 1.5}]})", true, 0},
        {R"({"list": [{"ID": 1e12}]})", true, 0},
        {R"([{"ID": 1}])", true, 0},
        {"{", true, 0},
    };
    for (const Case& c : cases) {
        GameTable t(TableType::Of<TableLevel>());
        t.text = c.text;
        if (c.throws) {
            EXPECT_ANY_THROW(t.Parse()) << c.text;
        } else {
            t.Parse();
            EXPECT_EQ(t._list.size(), c.records) << c.text;
        }
    }
}

namespace {

// A record whose parse takes a while and notes how many parses overlap and where they run.
std::atomic<int> gRunning{0};
std::atomic<int> gPeak{0};
std::mutex gNamesLock;
std::vector<std::string> gNames;

struct TableSlow : ITableData {
    static TableSlow FromJson(const nlohmann::json&) {
        const int now = ++gRunning;
        int peak = gPeak.load();
        // Raises the peak without a lock. When the exchange fails, `peak` is reloaded and compared
        // again: with now = 3 and peak read as 2, another thread storing 4 makes the exchange
        // fail, 3 > 4 is false, and the loop ends with 4 kept.
        while (now > peak && !gPeak.compare_exchange_weak(peak, now)) {
        }
        {
            std::lock_guard<std::mutex> lock(gNamesLock);
            gNames.push_back(engine::CurrentThreadName());
        }
        // Long enough for parses on different threads to overlap, and for the test's 2 ms polling
        // to see them in progress.
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        --gRunning;
        return {};
    }
};

// Gives the same record type a different table name each time, so several slow tables can load
// side by side.
TableType SlowType(const std::string& name) {
    return {name, [](const nlohmann::json& e) {
                return std::make_unique<TableSlow>(TableSlow::FromJson(e));
            }};
}

}  // namespace

TEST_F(DataCacheTest, ParsesOnAtMostFourWorkerThreads) {
    // gRunning needs no reset, because each parse takes back its own increment.
    gPeak = 0;
    gNames.clear();
    engine::Resources::SetRoot(std::string(TESSA_TEST_FIXTURES) + "/tables/slow");
    std::vector<TableType> types;
    // Six tables are more than four threads can take at once, so a peak of exactly 4 shows that
    // the limit is both reached and kept.
    for (int i = 0; i < 6; ++i) types.push_back(SlowType("TableSlow" + std::to_string(i)));
    engine::Routine r = DataCache::LoadAndParse("", types);
    int frames = 0;
    int mostInUse = 0;
    int lastBusyFrame = -1;
    while (!r.Done()) {
        r.Resume();
        ++frames;
        mostInUse = std::max(mostInUse, DataCache::InUseThread());
        if (DataCache::UncompleteWorkCount() > 0)
            lastBusyFrame = frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(gPeak.load(), 4);
    // InUseThread is sampled once a frame and can miss a short peak, so it is only checked against
    // the upper bound; the exact figure comes from gPeak.
    EXPECT_LE(mostInUse, DataCache::totleThread);
    // At least one frame passes between the last parse ending and the routine finishing.
    EXPECT_GE(frames - lastBusyFrame, 2);
    ASSERT_EQ(gNames.size(), 6u);
    for (const auto& n : gNames) EXPECT_EQ(n, "worker");
    EXPECT_EQ(DataCache::GetTable<TableLevel>().size(), 0u);
    // The tables were added as "TableSlow0" to "TableSlow5", so this lookup also relies on names
    // ignoring case.
    EXPECT_NE(DataCache::Find("tableslow5"), nullptr);
    EXPECT_EQ(DataCache::Find("tableslow5")->_list.size(), 1u);
}
