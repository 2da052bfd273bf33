/*
 * Sets up the world the player data tests run in and records the events they cause. The
 * constructor fixes the time zone, starts the engine, sets the clock and loads the tables, in that
 * order; actions then post to the event manager, and Deliver hands over what was queued. Records
 * are read and written through the same storage key the game uses.
 */
#include "data/DataTest.h"
#include "BuildPaths.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>

#include "core/LocalKey.h"
#include "core/QEventMgr.h"
#include "core/QLocalization.h"
#include "core/QStorage.h"
#include "data/CompBag.h"
#include "data/LocalData.h"
#include "engine/Clock.h"
#include "tables/DataCache.h"
#include "tables/TableGoods.h"
#include "tables/TableLevel.h"

namespace datatest {

namespace {

template <class T>
void LoadTable() {
    auto table = std::make_unique<Table::GameTable>(Table::TableType::Of<T>());
    table->text = DataTest::Fixture(std::string(T::TableName) + ".json");
    table->Parse();
    Table::DataCache::AddTable(T::TableName, std::move(table));
}

}  // namespace

EventRecorder::EventRecorder(std::vector<std::string> names) {
    for (const std::string& name : names) {
        QCore::QCallbackKey key{this, name};
        QCore::QEventMgr::I().addEvent(name, this,
                                       QCore::QEventCallback1(key, [this, name](const std::any& d) {
                                           // The pointer form of any_cast gives null for another
                                           // type instead of throwing, so a payload that is not a
                                           // string is recorded as "".
                                           const auto* text = std::any_cast<std::string>(&d);
                                           _got.emplace_back(name, text ? *text : "");
                                       }));
    }
}

EventRecorder::~EventRecorder() {
    // The callbacks hold this, so they must be gone before the recorder is.
    QCore::QEventMgr::I().removeAllEvent(this);
}

std::vector<std::pair<std::string, std::string>> EventRecorder::Deliver() {
    QCore::QEventMgr::I().Update();
    // Hands the list over and leaves an empty one, so the next call returns new events only.
    return std::exchange(_got, {});
}

DataTest::DataTest() {
    // Set before any time is converted: SetNow and the expected day strings read the time as
    // local.
    setenv("TZ", "UTC", 1);
    tzset();
    engine = std::make_unique<testsupport::HeadlessEngine>();
    SetNow(2026, 3, 14, 10, 0, 0);
    LoadTable<Table::TableLevel>();
    LoadTable<Table::TableGoods>();
}

DataTest::~DataTest() {
    engine.reset();
}

void DataTest::SetNow(int y, int mo, int d, int h, int mi, int s) {
    double unix = QCore::DateTime(y, mo, d, h, mi, s).ToUnixSeconds();
    auto since =
        std::chrono::duration_cast<engine::Clock::duration>(std::chrono::duration<double>(unix));
    engine::Clock::Set(engine::Clock::time_point(since));
}

void DataTest::Advance(double seconds) {
    engine::Clock::Advance(std::chrono::duration_cast<engine::Clock::duration>(
        std::chrono::duration<double>(seconds)));
}

std::string DataTest::StoredRecord() {
    // Must match the key LocalData builds for its default account, or the tests would read and
    // fill a record the game never looks at.
    return QCore::QStorage::I().getString(LocalKey::DATA_KEY + LocalData::DefaultAccount, "");
}

void DataTest::StoreRecord(const std::string& text) {
    QCore::QStorage::I().setString(LocalKey::DATA_KEY + LocalData::DefaultAccount, text);
}

std::string DataTest::Fixture(const std::string& name) {
    std::ifstream in(std::string(TESSA_TEST_FIXTURES) + "/data/" + name, std::ios::binary);
    // A missing file stops the test here; otherwise it would read as empty text and fail later in
    // a less clear place.
    if (!in)
        throw std::runtime_error("missing fixture " + name);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace datatest
