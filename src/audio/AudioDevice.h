#pragma once
// The sound card, through SDL2_mixer. Opened once when the engine runs with audio (never in
// headless runs); while it is closed, sources keep their state and simply make no sound.
// Clips are decoded on first play and kept, like the clips themselves.
#include <SDL_mixer.h>

#include "res/AudioClip.h"

class AudioDevice {
  public:
    // Opens the device if the engine has audio and it is not open yet; false when there is none
    // (a failure is logged once).
    static bool Open();
    static bool IsOpen();
    // The decoded clip, or null when the device is closed or the clip cannot be decoded.
    static Mix_Chunk* Chunk(const AudioClip* clip);
    static void Close();
};
