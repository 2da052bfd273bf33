#include "tables/TableLevel.h"

#include <nlohmann/json.hpp>

#include "tables/TableJson.h"

namespace Table {

TableLevel TableLevel::FromJson(const nlohmann::json& obj) {
    TableJson::RequireObject(obj, TableName);
    TableLevel r;
    TableJson::Read(obj, "ID", r.ID);
    TableJson::Read(obj, "Level", r.Level);
    TableJson::Read(obj, "Address", r.Address);
    TableJson::Read(obj, "Type", r.Type);
    TableJson::Read(obj, "Tip", r.Tip);
    TableJson::Read(obj, "Quantity", r.Quantity);
    TableJson::Read(obj, "ShinyX", r.ShinyX);
    TableJson::Read(obj, "ShinyY", r.ShinyY);
    return r;
}

}  // namespace Table
