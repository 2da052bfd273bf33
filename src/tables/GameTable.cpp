/*
 * Turns a resource's text into typed records in two steps. Load fetches the text and keeps the
 * name it came from; Parse then runs ParseTable over that text and stores the records, so Load has
 * to come first. The concrete record class stays unknown here: the converter in tableType builds
 * each one.
 */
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
    source = name;
    text = std::move(*loaded);
    if (text.empty())
        QCore::QLog::LogError("table resource empty: " + name + " (no records)");
}

void GameTable::Parse() {
    try {
        // Assigned only once ParseTable has returned, so a throw leaves the previous records in
        // place.
        _list = ParseTable();
    } catch (const std::exception& e) {
        // A record's own error names only its field; the player's log needs the file too.
        throw std::runtime_error((source.empty() ? tableType.name : source) + ": " + e.what());
    }
}

std::vector<std::unique_ptr<ITableData>> GameTable::ParseTable() const {
    std::vector<std::unique_ptr<ITableData>> list;
    if (text.empty())
        return list;
    if (auto tooDeep = engine::JsonDepth::Check(text))
        throw std::runtime_error(*tooDeep);
    const nlohmann::json doc = nlohmann::json::parse(text);
    if (!doc.is_object())
        throw std::runtime_error("not a JSON object");
    auto it = doc.find("list");
    // A missing list, null, [] or {} gives an empty table; a non-empty object or a number goes on
    // to the array check.
    if (it == doc.end() || it->empty())
        return list;
    if (!it->is_array())
        throw std::runtime_error("\"list\" is not an array");
    list.reserve(it->size());
    for (const auto& element : *it) list.push_back(tableType.convert(element));
    return list;
}

}  // namespace Table
