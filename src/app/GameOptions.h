#pragma once
// Everything the command line decides: the engine's settings and the game's own flags.
#include "engine/Engine.h"

struct GameOptions {
    engine::EngineConfig engine;
    bool gallery = false;  // show the UI toolkit's gallery instead of the game
};
