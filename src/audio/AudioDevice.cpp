/*
 * Opens the mixer on demand and caches decoded clips by address. Chunk gives sound data only while
 * the device is open, and Close releases the whole cache.
 */
#include "audio/AudioDevice.h"

#include <SDL.h>

#include <map>

#include "core/QLog.h"
#include "engine/Engine.h"

namespace {

bool gOpen = false;
bool gFailed = false;
std::map<const AudioClip*, Mix_Chunk*> gChunks;

constexpr int kChannels = 16;

}  // namespace

bool AudioDevice::Open() {
    // A failed open is remembered and not tried again. The engine check below sets no flag, so a
    // call made before the engine is ready can be repeated later.
    if (gOpen || gFailed)
        return gOpen;
    engine::Engine& e = engine::Engine::I();
    if (!e.IsInitialized() || !e.hasAudio())
        return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        gFailed = true;
        QCore::QLog::LogError("audio device unavailable: {0}", std::string(Mix_GetError()));
        return false;
    }
    Mix_AllocateChannels(kChannels);
    gOpen = true;
    return true;
}

bool AudioDevice::IsOpen() {
    return gOpen;
}

Mix_Chunk* AudioDevice::Chunk(const AudioClip* clip) {
    if (!gOpen || !clip)
        return nullptr;
    auto it = gChunks.find(clip);
    if (it != gChunks.end())
        return it->second;
    SDL_RWops* rw =
        SDL_RWFromConstMem(clip->bytes().data(), static_cast<int>(clip->bytes().size()));
    // The 1 makes the mixer close rw, whether or not decoding works.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk)
        QCore::QLog::LogError("cannot decode {0}: {1}", clip->name(), std::string(Mix_GetError()));
    // A null result is stored as well, so a bad clip is decoded and logged once rather than at
    // each play.
    gChunks[clip] = chunk;
    return chunk;
}

void AudioDevice::Close() {
    if (!gOpen)
        return;
    // Channels are halted first, because they may still be playing the chunks freed below.
    Mix_HaltChannel(-1);
    for (auto& [clip, chunk] : gChunks)
        if (chunk)
            Mix_FreeChunk(chunk);
    gChunks.clear();
    Mix_CloseAudio();
    gOpen = false;
}
