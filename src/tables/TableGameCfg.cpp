/*
 * Builds one tuning record from a JSON object. The shape of the element is checked first, then
 * each field is read under a key spelled like its member, and the record is returned by value for
 * the converter in TableType to put on the heap.
 */
#include "tables/TableGameCfg.h"

#include <nlohmann/json.hpp>

#include "core/JsonField.h"

namespace Table {

using QCore::JsonField;

TableGameCfg TableGameCfg::FromJson(const nlohmann::json& obj) {
    JsonField::RequireObject(obj, TableName);
    // Starts from the zeros set in the class, before the reads fill it in.
    TableGameCfg r;
    JsonField::Read(obj, "HintTime", r.HintTime);
    JsonField::Read(obj, "Size", r.Size);
    JsonField::Read(obj, "ClearedCheckAngle", r.ClearedCheckAngle);
    JsonField::Read(obj, "ClearedAngleSpeed", r.ClearedAngleSpeed);
    JsonField::Read(obj, "RotateCheckAngle", r.RotateCheckAngle);
    JsonField::Read(obj, "Z2XWaitTime", r.Z2XWaitTime);
    JsonField::Read(obj, "RestTime", r.RestTime);
    JsonField::Read(obj, "RotationalInertia", r.RotationalInertia);
    JsonField::Read(obj, "UnitAngle", r.UnitAngle);
    JsonField::Read(obj, "ShakeWaitTime", r.ShakeWaitTime);
    JsonField::Read(obj, "ShakeTime", r.ShakeTime);
    JsonField::Read(obj, "ShakeEndTime", r.ShakeEndTime);
    JsonField::Read(obj, "ShakeRateTime", r.ShakeRateTime);
    JsonField::Read(obj, "ShinySpeed", r.ShinySpeed);
    JsonField::Read(obj, "ShinyTime", r.ShinyTime);
    JsonField::Read(obj, "ShinyBrightness", r.ShinyBrightness);
    return r;
}

}  // namespace Table
