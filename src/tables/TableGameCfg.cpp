#include "tables/TableGameCfg.h"

#include <nlohmann/json.hpp>

#include "tables/TableJson.h"

namespace Table {

TableGameCfg TableGameCfg::FromJson(const nlohmann::json& obj) {
    TableJson::RequireObject(obj, TableName);
    TableGameCfg r;
    TableJson::Read(obj, "HintTime", r.HintTime);
    TableJson::Read(obj, "Size", r.Size);
    TableJson::Read(obj, "ClearedCheckAngle", r.ClearedCheckAngle);
    TableJson::Read(obj, "ClearedAngleSpeed", r.ClearedAngleSpeed);
    TableJson::Read(obj, "RotateCheckAngle", r.RotateCheckAngle);
    TableJson::Read(obj, "Z2XWaitTime", r.Z2XWaitTime);
    TableJson::Read(obj, "RestTime", r.RestTime);
    TableJson::Read(obj, "RotationalInertia", r.RotationalInertia);
    TableJson::Read(obj, "UnitAngle", r.UnitAngle);
    TableJson::Read(obj, "ShakeWaitTime", r.ShakeWaitTime);
    TableJson::Read(obj, "ShakeTime", r.ShakeTime);
    TableJson::Read(obj, "ShakeEndTime", r.ShakeEndTime);
    TableJson::Read(obj, "ShakeRateTime", r.ShakeRateTime);
    TableJson::Read(obj, "ShinySpeed", r.ShinySpeed);
    TableJson::Read(obj, "ShinyTime", r.ShinyTime);
    TableJson::Read(obj, "ShinyBrightness", r.ShinyBrightness);
    return r;
}

}  // namespace Table
