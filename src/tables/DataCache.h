#pragma once
// The design tables: loaded once by the loading flow, then looked up by record type.
//
//   co_await Table::DataCache::Init("data/");      // a routine, run across frames
//   auto* cfg = Table::DataCache::GetTableData<Table::TableGameCfg>(
//       [](const Table::TableGameCfg&) { return true; });
//   auto levels = Table::DataCache::GetTableDataList<Table::TableLevel>(
//       [](const Table::TableLevel& l) { return l.Level == 1; });
//
// Init reads the table texts on the main thread and parses each on a thread of its own named
// "worker", at most four at once, waiting frame by frame until every parse is done. A table
// that fails to parse is logged ("WorkFunction Exception = ...") and stays empty; a missing
// table file is logged and loads empty; loading completes either way. Table names compare
// case-insensitively. Lookups run on the main thread after Init; returned pointers stay valid
// until that table is loaded again. A lookup of a table that was never loaded logs an error
// and finds nothing.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/Jthread.h"
#include "engine/Routine.h"
#include "tables/GameTable.h"
#include "tables/TableType.h"

namespace Table {

class DataCache {
  public:
    // Loads and parses TableLevel, TableGameCfg and TableGoods from `path`.
    static engine::Routine Init(std::string path);
    // The same over any record types, in this order (Init's body).
    static engine::Routine LoadAndParse(std::string path, std::vector<TableType> types);

    // Reads one table's text (main thread) and registers it for parsing; "" means _path.
    template <class T>
    static void LoadTable(const std::string& path = "") {
        LoadTableOf(TableType::Of<T>(), path);
    }
    static void LoadTableOf(const TableType& type, const std::string& path);
    static void StartParseWork(const TableType& t);
    static void StartParseWorkByType(const TableType& t) { StartParseWork(t); }
    static void WorkFunction(const TableType& t);
    static void ParseData(const TableType& t);

    template <class T>
    static const T* GetTableData(const std::function<bool(const T&)>& match) {
        const GameTable* t = Find(T::TableName);
        return t ? t->Get<T>(match) : nullptr;
    }
    template <class T>
    static std::vector<const T*> GetTableDataList(const std::function<bool(const T&)>& match) {
        const GameTable* t = Find(T::TableName);
        return t ? t->GetList<T>(match) : std::vector<const T*>{};
    }
    template <class T>
    static std::vector<const T*> GetTable() {
        const GameTable* t = Find(T::TableName);
        return t ? t->GetList<T>() : std::vector<const T*>{};
    }
    template <class T>
    static int GetItemIndex(const std::function<bool(const T&)>& match) {
        const GameTable* t = Find(T::TableName);
        return t ? t->GetIndex<T>(match) : -1;
    }

    // Stores a table under a name (replacing one of the same name, whatever its case).
    static void AddTable(const std::string& name, std::unique_ptr<GameTable> table);
    static const GameTable* Find(const std::string& name);
    static int InUseThread();
    static int UncompleteWorkCount();
    // Drops every table (tests start from an empty cache).
    static void Clear();

    static constexpr int totleThread = 4;

  private:
    struct NoCaseLess {
        bool operator()(const std::string& a, const std::string& b) const;
    };
    static void JoinWorkers();
    static bool NoTables();

    static inline std::string _path;
    static inline std::map<std::string, std::unique_ptr<GameTable>, NoCaseLess> _tables;
    static inline std::vector<TableType> _tableTypes;
    // Obj guards the table map (parse workers look their table up in it) and the counts.
    static inline std::mutex Obj;
    static inline std::vector<engine::jthread> _workers;
    static inline int uncompleteWorkCount = 0;
    static inline int inUseThread = 0;
};

}  // namespace Table
