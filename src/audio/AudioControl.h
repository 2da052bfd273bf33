#pragma once
// One pooled audio source with the operations the audio manager needs: play a clip (now, or
// once it has loaded asynchronously), pause and stop (at once, or after a 0.5 s fade-out),
// resume, and fade the volume. Lives on an object taken from the audio-source template's pool;
// adds an AudioSource to its object when the object has none.
#include <functional>
#include <memory>
#include <string>

#include "audio/AudioSource.h"
#include "core/QPoolable.h"

class AudioControl : public QCore::QPoolable {
  public:
    static constexpr float FADE_SECONDS = 0.5f;

    AudioSource* audioSource = nullptr;

    void Awake() override;

    // Loads the clip synchronously through the resource manager and plays it.
    void Play(const std::string& audioPath, bool isLoop);
    // Loads the clip asynchronously and plays it when it arrives; a missing clip ends the
    // request silently. A newer request replaces one still loading.
    void PlayAsync(const std::string& audioPath, bool isLoop);
    // duration <= 0: at once; otherwise after fading to silence over FADE_SECONDS.
    void Pause(float duration);
    void Stop(float duration);
    // Restores the volume, unpauses and ends a running fade.
    void Resume();
    void TweenVolume(float end, float duration, std::function<void()> onComplete);

    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Muted() const { return _muted; }
    void SetMuted(bool muted);
    bool fading() const { return _dampingTween >= 0; }

    void OnDestroy() override;

  private:
    void StartClip(AudioClip* clip, bool isLoop);
    void KillFade();
    int _dampingTween = -1;  // running fade's tween id, -1: none
    int _loading = -1;       // routine id of an asynchronous load
    float _volume = 1.0f;
    bool _muted = false;
};
