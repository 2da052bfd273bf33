#pragma once
// Everything the command line decides: the engine's settings and the game's own flags.
#include <filesystem>
#include <optional>
#include <string>

#include "app/InputScript.h"

#include "engine/Engine.h"

struct GameOptions {
    engine::EngineConfig engine;
    bool gallery = false;      // show the UI toolkit's gallery instead of the game
    std::string viewLevel;     // show only the puzzle of this level picture address
    bool solved = false;       // with viewLevel: the home view instead of the scattered one
    bool checkAssets = false;  // check every shipped asset and exit
    bool autoplay = false;     // the built-in player plays the levels in order
    std::filesystem::path exportProgress;  // write the progress to this file and exit
    std::filesystem::path importProgress;  // check and store the progress of this file and exit
    std::filesystem::path addPicture;      // convert this SVG into the player's pictures and exit
    int pieces = 0;   // with addPicture: the piece count (0: follows the picture)
    std::string ads;  // the simulated ad network's behaviour ("fill=0.9,latency=1.5")
    std::optional<InputScript> inputScript;  // touches and keys played at given frames
};
