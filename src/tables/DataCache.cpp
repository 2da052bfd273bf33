#include "tables/DataCache.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <exception>

#include "core/QLog.h"
#include "engine/Engine.h"
#include "engine/Teardown.h"
#include "engine/Thread.h"
#include "tables/TableGameCfg.h"
#include "tables/TableGoods.h"
#include "tables/TableLevel.h"

namespace Table {

bool DataCache::NoCaseLess::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

engine::Routine DataCache::Init(std::string path) {
    std::vector<TableType> types;
    types.push_back(TableType::Of<TableLevel>());
    types.push_back(TableType::Of<TableGameCfg>());
    types.push_back(TableType::Of<TableGoods>());
    co_await LoadAndParse(std::move(path), std::move(types));
}

engine::Routine DataCache::LoadAndParse(std::string path, std::vector<TableType> types) {
    if (NoTables())  // the tables go with the run
        engine::Teardown::Record(Clear);
    _path = std::move(path);
    // Only this run's tables are parsed: a second load must not parse a table twice at once.
    _tableTypes.clear();
    for (const TableType& type : types) LoadTableOf(type, "");
    for (size_t i = 0; i < _tableTypes.size(); ++i) {
        while (InUseThread() >= totleThread) co_await engine::NextFrame{};
        StartParseWork(_tableTypes[i]);
    }
    // Unpaced runs (headless, tests) step a fixed time per frame so that a frame number always
    // shows the same screen: there the frame waits for the parse instead of the parse taking
    // however many frames the machine needs.
    if (!engine::Engine::I().config().paced)
        JoinWorkers();
    while (UncompleteWorkCount() > 0) co_await engine::NextFrame{};
    JoinWorkers();
    QCore::QLog::Log("@inUseThread = " + std::to_string(InUseThread()));
    co_await engine::NextFrame{};
}

void DataCache::LoadTableOf(const TableType& type, const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(Obj);
        ++uncompleteWorkCount;
    }
    _tableTypes.push_back(type);
    auto table = std::make_unique<GameTable>(type);
    table->Load(path.empty() ? _path : path);
    AddTable(type.name, std::move(table));
}

void DataCache::StartParseWork(const TableType& t) {
    {
        std::lock_guard<std::mutex> lock(Obj);
        ++inUseThread;
    }
    // A run may end while tables are still parsing; the threads must be joined before the
    // static list of them is destroyed.
    static const bool joinAtExit = std::atexit(JoinWorkers) == 0;
    (void)joinAtExit;
    _workers.push_back(
        engine::StartOwnedThread("worker", [t](engine::stop_token) { WorkFunction(t); }));
}

void DataCache::WorkFunction(const TableType& t) {
    try {
        ParseData(t);
    } catch (const std::exception& e) {
        QCore::QLog::LogError("WorkFunction Exception = " + std::string(e.what()));
    }
    std::lock_guard<std::mutex> lock(Obj);
    --uncompleteWorkCount;
    --inUseThread;
}

void DataCache::ParseData(const TableType& t) {
    GameTable* table = nullptr;
    {
        std::lock_guard<std::mutex> lock(Obj);
        auto it = _tables.find(t.name);
        if (it != _tables.end())
            table = it->second.get();
    }
    // Outside the lock: the main thread replaces or drops tables only with no parse running.
    if (table)
        table->Parse();
}

void DataCache::AddTable(const std::string& name, std::unique_ptr<GameTable> table) {
    std::lock_guard<std::mutex> lock(Obj);
    // Erase first: a map keeps the old key's spelling when it is only assigned.
    _tables.erase(name);
    _tables.emplace(name, std::move(table));
}

const GameTable* DataCache::Find(const std::string& name) {
    {
        std::lock_guard<std::mutex> lock(Obj);
        auto it = _tables.find(name);
        if (it != _tables.end())
            return it->second.get();
    }
    QCore::QLog::LogError("table not loaded: " + name);
    return nullptr;
}

bool DataCache::NoTables() {
    std::lock_guard<std::mutex> lock(Obj);
    return _tables.empty();
}

int DataCache::InUseThread() {
    std::lock_guard<std::mutex> lock(Obj);
    return inUseThread;
}

int DataCache::UncompleteWorkCount() {
    std::lock_guard<std::mutex> lock(Obj);
    return uncompleteWorkCount;
}

void DataCache::JoinWorkers() {
    for (auto& w : _workers)
        if (w.joinable())
            w.join();
    _workers.clear();
}

void DataCache::Clear() {
    JoinWorkers();
    std::lock_guard<std::mutex> lock(Obj);
    _tables.clear();
    _tableTypes.clear();
}

}  // namespace Table
