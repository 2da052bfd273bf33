#pragma once
// One opened level of the player's progress.
#include "data/LevelStatus.h"

struct LevelInfo {
    int ID = 0;
    LevelStatus status = LevelStatus::Default;
};
