#pragma once
// Restriction of the axis the player may turn the puzzle about (the guide levels).
enum class GameRollType : int {
    Level0 = 0,  // any axis
    Level1 = 1,  // only the vertical axis
    Level2 = 2,  // only the diagonal axis (1, 1, 0)
};
