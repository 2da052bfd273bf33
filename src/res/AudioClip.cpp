/*
 * Keeps the encoded bytes as they are and works out a clip's length where SDL can read them as
 * WAV; otherwise the clip is still returned.
 */
#include "res/AudioClip.h"

#include <SDL.h>

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::string bytes) {
    auto clip = std::make_shared<AudioClip>();
    clip->_name = std::move(name);
    clip->_bytes = std::move(bytes);
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // Reads from the clip's own copy, so the bytes must be moved in first.
    SDL_RWops* rw = SDL_RWFromConstMem(clip->_bytes.data(), static_cast<int>(clip->_bytes.size()));
    if (rw && SDL_LoadWAV_RW(rw, 1, &wav, &buffer, &length)) {
        const int frameBytes = (SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
        // 176400 bytes of 16-bit stereo at 44100 Hz are 4 bytes a frame, 44100 frames, 1 second.
        if (frameBytes > 0 && wav.freq > 0)
            clip->_length =
                static_cast<float>(length / static_cast<Uint32>(frameBytes)) / wav.freq;
        SDL_FreeWAV(buffer);
    }
    return clip;
}
