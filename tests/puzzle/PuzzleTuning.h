// The tuning the puzzle tests play with: round numbers that make turns, the clear and the finish
// easy to follow by hand.
#pragma once

#include "tables/TableGameCfg.h"

inline Table::TableGameCfg PuzzleTuning() {
    Table::TableGameCfg cfg;
    cfg.ClearedCheckAngle = 10;
    cfg.ClearedAngleSpeed = 3;
    cfg.RotateCheckAngle = 90;
    cfg.Z2XWaitTime = 0.1f;
    cfg.RestTime = 0.5f;
    cfg.RotationalInertia = 0.5f;
    cfg.UnitAngle = 90;
    cfg.ShakeWaitTime = 0.1f;
    cfg.ShakeTime = 0.6f;
    cfg.ShakeEndTime = 0.2f;
    cfg.ShakeRateTime = 0.5f;
    cfg.ShinySpeed = 1000;
    cfg.ShinyTime = 0.3f;
    cfg.ShinyBrightness = 0.5f;
    return cfg;
}
