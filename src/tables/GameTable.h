#pragma once
// One loaded table: the file's whole text (read on the main thread) and, once parsed, its
// records in file order. A table file is a JSON object whose member "list" is an array of
// record objects. Parse() may run on a worker thread; nothing else touches the table then.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tables/ITableData.h"
#include "tables/TableType.h"

namespace Table {

class GameTable {
  public:
    explicit GameTable(TableType t) : tableType(std::move(t)) {}

    // Reads the text of the resource path + the record class name. A missing or empty resource
    // is logged as an error and leaves the text empty (an empty table).
    void Load(const std::string& path);
    // Sets the records from the text; throws on text that is not a valid table, the message
    // naming the resource ("data/TableLevel: ...").
    void Parse();
    std::vector<std::unique_ptr<ITableData>> ParseTable() const;

    template <class T>
    const T* Get(const std::function<bool(const T&)>& match) const {
        for (const auto& r : _list)
            if (match(static_cast<const T&>(*r)))
                return static_cast<const T*>(r.get());
        return nullptr;
    }
    template <class T>
    std::vector<const T*> GetList(const std::function<bool(const T&)>& match) const {
        std::vector<const T*> out;
        for (const auto& r : _list)
            if (match(static_cast<const T&>(*r)))
                out.push_back(static_cast<const T*>(r.get()));
        return out;
    }
    template <class T>
    std::vector<const T*> GetList() const {
        return GetList<T>([](const T&) { return true; });
    }
    template <class T>
    int GetIndex(const std::function<bool(const T&)>& match) const {
        for (size_t i = 0; i < _list.size(); ++i)
            if (match(static_cast<const T&>(*_list[i])))
                return static_cast<int>(i);
        return -1;
    }

    std::vector<std::unique_ptr<ITableData>> _list;
    std::string text;
    std::string source;  // the resource the text came from ("data/TableLevel"), once loaded
    TableType tableType;
};

}  // namespace Table
