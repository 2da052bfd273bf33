/*
 * Keeps the play state of one main clip and a list of one-shots, and mirrors it onto SDL_mixer
 * channels while the device is open. Channels are shared and get reused, so a stored channel
 * number is acted on only after Owns confirms it. Update drops finished one-shots and advances the
 * main clip's clock, and ReportDue tells the engine when the next such change falls. Without a
 * device the same state runs on clip lengths and delta time.
 */
#include "audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioDevice.h"
#include "engine/Due.h"
#include "engine/Time.h"

namespace {

int MixVolume(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

// Mix_Playing also counts paused channels, so a paused voice stays owned and can be resumed or
// halted.
bool AudioSource::Owns(const Voice& v) const {
    // A finished channel may have been handed to another sound since.
    return v.channel >= 0 && AudioDevice::IsOpen() &&
           Mix_GetChunk(v.channel) == AudioDevice::Chunk(v.clip) && Mix_Playing(v.channel);
}

void AudioSource::ApplyVolume() {
    const float base = _mute ? 0.0f : _volume;
    if (Owns(_main))
        Mix_Volume(_main.channel, MixVolume(base));
    for (const Voice& v : _oneShots)
        if (Owns(v))
            Mix_Volume(v.channel, MixVolume(base * v.scale));
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    ApplyVolume();
}

void AudioSource::Play() {
    if (Owns(_main))
        Mix_HaltChannel(_main.channel);
    _main = Voice{};
    _playing = clip != nullptr;
    _paused = false;
    _time = 0.0f;
    if (!clip)
        return;
    _main.clip = clip;
    // With no chunk or no free channel the clip still counts as playing: the channel stays
    // negative and Update ends it by its length.
    if (Mix_Chunk* chunk = AudioDevice::Chunk(clip)) {
        _main.channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        // A mixer channel keeps the volume of its previous sound, so the new one must be given its
        // own.
        ApplyVolume();
    }
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
    if (!oneShot)
        return;
    Voice v{-1, oneShot, volumeScale, oneShot->length()};
    if (AudioDevice::IsOpen()) {
        Mix_Chunk* chunk = AudioDevice::Chunk(oneShot);
        v.channel = chunk ? Mix_PlayChannel(-1, chunk, 0) : -1;
        if (v.channel < 0)
            return;  // undecodable, or every channel busy
    }
    _oneShots.push_back(v);
    ApplyVolume();
}

// With a device the channel alone decides. Without one, remaining counts down and freezes during a
// pause: 0.5 s at 0.2 s a frame ends on the third frame.
bool AudioSource::Finished(Voice& v, float dt) const {
    if (AudioDevice::IsOpen())
        return !Owns(v);
    if (!_paused)
        v.remaining -= dt;
    return v.remaining <= 0.0f;
}

void AudioSource::Pause() {
    _paused = true;
    if (Owns(_main))
        Mix_Pause(_main.channel);
    for (const Voice& v : _oneShots)
        if (Owns(v))
            Mix_Pause(v.channel);
}

void AudioSource::UnPause() {
    if (!_paused)
        return;
    _paused = false;
    if (Owns(_main))
        Mix_Resume(_main.channel);
    for (const Voice& v : _oneShots)
        if (Owns(v))
            Mix_Resume(v.channel);
}

void AudioSource::Stop() {
    if (Owns(_main))
        Mix_HaltChannel(_main.channel);
    for (const Voice& v : _oneShots)
        if (Owns(v))
            Mix_HaltChannel(v.channel);
    _oneShots.clear();
    _main = Voice{};
    _playing = _paused = false;
    _time = 0.0f;
}

void AudioSource::Update() {
    const float dt = engine::Time::deltaTime();
    // Done before the isPlaying test, so one-shots are also cleared while the main clip is stopped
    // or paused.
    std::erase_if(_oneShots, [this, dt](Voice& v) { return Finished(v, dt); });
    if (!isPlaying())
        return;
    if (_main.channel >= 0 && !Owns(_main)) {  // the device finished it
        Stop();
        return;
    }
    _time += dt;
    const float length = clip ? clip->length() : 0.0f;
    if (length <= 0.0f)
        return;
    // Keeps the overshoot: 3.1 s into a 3 s loop becomes 0.1 s, not 0.
    if (loop)
        _time = std::fmod(_time, length);
    else if (_time >= length)
        Stop();
}

void AudioSource::ReportDue() {
    if (_paused)
        return;
    for (const Voice& v : _oneShots) {
        if (AudioDevice::IsOpen())
            engine::Due::NextFrame();
        else
            engine::Due::In(v.remaining);
    }
    // A clip of zero length reports nothing, matching Update, which does not end such a clip by
    // time.
    const float length = clip ? clip->length() : 0.0f;
    if (isPlaying() && !loop && length > 0.0f)
        engine::Due::In(length - _time);
}

void AudioSource::OnDestroy() {
    Stop();
}

std::unique_ptr<engine::Behaviour> AudioSource::Clone() const {
    auto copy = std::make_unique<AudioSource>();
    copy->clip = clip;
    copy->loop = loop;
    copy->position = position;
    copy->_volume = _volume;
    copy->_mute = _mute;
    return copy;
}
