#pragma once
// A record type as the table cache sees it: its class name (the table's name and file name)
// and how one JSON element becomes a record. Built from a record class with Of<T>().
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>

#include "tables/ITableData.h"

namespace Table {

struct TableType {
    std::string name;
    std::function<std::unique_ptr<ITableData>(const nlohmann::json&)> convert;

    template <class T>
    static TableType Of() {
        return {T::TableName,
                [](const nlohmann::json& e) { return std::make_unique<T>(T::FromJson(e)); }};
    }
};

}  // namespace Table
