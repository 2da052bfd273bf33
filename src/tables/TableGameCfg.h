#pragma once
// The puzzle's tuning values ("data/TableGameCfg"; every lookup takes the first record).
// Times are seconds, angles degrees. A default-constructed record is all zeros: the puzzle
// holds one until its package component is built, so it never has to handle a null.
#include <nlohmann/json_fwd.hpp>

#include "tables/ITableData.h"

namespace Table {

class TableGameCfg : public ITableData {
  public:
    static constexpr const char* TableName = "TableGameCfg";
    static TableGameCfg FromJson(const nlohmann::json& obj);

    float HintTime = 0;           // play time after which the hint is offered
    float Size = 0;               // picture side as a fraction of the game background's width
    float ClearedCheckAngle = 0;  // the view counts as lined up below this angle
    float ClearedAngleSpeed = 0;  // degrees per frame of the home turn of the normal
    float RotateCheckAngle = 0;   // degrees per second the shown in-plane angle follows
    float Z2XWaitTime = 0;        // wait between the two home turns
    float RestTime = 0;           // time allowed for the in-plane home turn
    float RotationalInertia = 0;  // per-frame factor of the drag step while coasting
    float UnitAngle = 0;          // degrees of turn for a 750-pixel drag
    float ShakeWaitTime = 0;      // extra pop-out hold per 100 units from the centre
    float ShakeTime = 0;          // pop-out rise plus fall
    float ShakeEndTime = 0;       // base hold at full pop-out
    float ShakeRateTime = 0;      // fraction of ShakeTime spent rising
    float ShinySpeed = 0;         // shine wave speed, global UI units per second
    float ShinyTime = 0;          // seconds a piece stays bright
    float ShinyBrightness = 0;    // how far each channel moves toward white, 0 to 1
};

}  // namespace Table
