#pragma once
// States of the picture puzzle, in the order a level runs through them.
enum class GameState : int {
    None = -1,
    Gaming = 0,             // the player turns the set
    RotateToZ = 1,          // the normal swings home
    RotateToXWait = 2,      // pause between the two home turns
    RotateToX = 3,          // the picture turns upright in its plane
    FlashLight = 4,         // hands over to the screen's flash light, if any
    FlashLightShowing = 5,  // waits for the flash light to finish
    Shake = 6,              // the pieces burst
    Shaking = 7,            // waits for the burst to end
    Shiny = 8,              // the shine starts and the clear is reported
    Ended = 9,
};
