/*
 * Builds one level record from a JSON object, reading each member under a key of the same name.
 */
#include "tables/TableLevel.h"

#include <nlohmann/json.hpp>

#include "core/JsonField.h"

namespace Table {

using QCore::JsonField;

TableLevel TableLevel::FromJson(const nlohmann::json& obj) {
    JsonField::RequireObject(obj, TableName);
    // The class defaults stand until a read below replaces them.
    TableLevel r;
    JsonField::Read(obj, "ID", r.ID);
    JsonField::Read(obj, "Level", r.Level);
    JsonField::Read(obj, "Address", r.Address);
    JsonField::Read(obj, "Type", r.Type);
    JsonField::Read(obj, "Tip", r.Tip);
    JsonField::Read(obj, "Quantity", r.Quantity);
    JsonField::Read(obj, "ShinyX", r.ShinyX);
    JsonField::Read(obj, "ShinyY", r.ShinyY);
    return r;
}

}  // namespace Table
