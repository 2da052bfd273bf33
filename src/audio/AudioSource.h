#pragma once
// Plays audio clips on an engine object: one main clip (Play / Pause / UnPause / Stop, looping
// or not) and any number of overlapping one-shots. Volume is 0..1; `mute` silences without
// losing the volume. The state (playing, paused, playback time) is kept whether or not a sound
// card is open, so a paused track resumes where it was either way.
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "res/AudioClip.h"

class AudioSource : public engine::Behaviour {
  public:
    AudioClip* clip = nullptr;
    bool loop = false;
    glm::vec3 position{0.0f, 0.0f, 0.0f};

    float volume() const { return _volume; }
    void SetVolume(float volume);
    bool mute() const { return _mute; }
    void SetMute(bool mute);

    // Starts `clip` from its beginning.
    void Play();
    // Plays `clip` once over whatever is playing, at `volumeScale` times the volume.
    void PlayOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
    void Pause();
    void UnPause();
    // Stops the main clip and every one-shot.
    void Stop();

    bool isPlaying() const { return _playing && !_paused; }
    // One-shots still sounding (kept by clip length when no sound card is open).
    int playingOneShots() const { return static_cast<int>(_oneShots.size()); }
    bool isPaused() const { return _paused; }
    // Seconds into the main clip.
    float time() const { return _time; }

    void Update() override;
    // Due when the main clip ends (a looping one never); a sound card's one-shots are watched
    // frame by frame while they play.
    void ReportDue() override;
    void OnDestroy() override;
    // Template copies keep the clip and settings, not the playback.
    std::unique_ptr<engine::Behaviour> Clone() const override;

  private:
    struct Voice {
        int channel = -1;
        const AudioClip* clip = nullptr;
        float scale = 1.0f;
        float remaining = 0.0f;  // seconds left, for sources without a sound card
    };
    bool Owns(const Voice& v) const;
    bool Finished(Voice& v, float dt) const;
    void ApplyVolume();
    Voice _main;
    std::vector<Voice> _oneShots;
    float _volume = 1.0f;
    bool _mute = false;
    bool _playing = false;
    bool _paused = false;
    float _time = 0.0f;
};
