#pragma once
// How a level is unlocked (TableLevel::Type).
namespace Table {

enum class LevelType : int {
    Normal = 1,   // opens in turn; with Quantity 0 it is open from the start
    Diamond = 2,  // costs Quantity diamonds
    Video = 3,    // opens after a rewarded video
};

}  // namespace Table
