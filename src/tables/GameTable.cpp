#include "tables/GameTable.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "core/QLog.h"
#include "engine/JsonDepth.h"
#include "engine/Resources.h"

namespace Table {

void GameTable::Load(const std::string& path) {
    const std::string name = path + tableType.name;
    auto loaded = engine::Resources::LoadText(name);
    if (!loaded) {
        QCore::QLog::LogError("table resource missing: " + name);
        text.clear();
        return;
    }
    text = std::move(*loaded);
}

void GameTable::Parse() {
    _list = ParseTable();
}

std::vector<std::unique_ptr<ITableData>> GameTable::ParseTable() const {
    std::vector<std::unique_ptr<ITableData>> list;
    if (text.empty())
        return list;
    if (auto tooDeep = engine::JsonDepth::Check(text))
        throw std::runtime_error(tableType.name + ": " + *tooDeep);
    const nlohmann::json doc = nlohmann::json::parse(text);
    if (!doc.is_object())
        throw std::runtime_error(tableType.name + ": not a JSON object");
    auto it = doc.find("list");
    if (it == doc.end() || it->empty())
        return list;
    if (!it->is_array())
        throw std::runtime_error(tableType.name + ": \"list\" is not an array");
    list.reserve(it->size());
    for (const auto& element : *it) list.push_back(tableType.convert(element));
    return list;
}

}  // namespace Table
