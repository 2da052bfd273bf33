#pragma once
// State of a level for the player. Only UnClear and the Clear values are stored; the Default
// values are what the level list shows for a level without an entry.
enum class LevelStatus : int {
    Default = 0,         // locked normal level
    DefaultDiamond = 1,  // locked diamond level
    DefaultVideo = 2,    // locked video level
    UnClear = 3,         // opened, not cleared
    Clear1 = 4,          // cleared normal level
    Clear2 = 5,          // cleared diamond level
    Clear3 = 6,          // cleared video level
};
