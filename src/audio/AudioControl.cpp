/*
 * Drives one audio source through loading, playing and fading. Both play calls end in StartClip,
 * and the fading forms of Pause and Stop act on the source when the tween completes. _volume holds
 * the wanted level while a fade changes only the source's own volume, which lets Resume and the
 * next clip restore it.
 */
#include "audio/AudioControl.h"

#include "core/Tween.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "res/ResMgr.h"

void AudioControl::Awake() {
    audioSource = gameObject()->GetComponent<AudioSource>();
    if (!audioSource)
        audioSource = gameObject()->AddComponent<AudioSource>();
}

void AudioControl::StartClip(AudioClip* clip, bool isLoop) {
    // Sets the level again because an earlier fade may have left the source silent.
    audioSource->SetVolume(_volume);
    audioSource->SetMute(_muted);
    audioSource->clip = clip;
    audioSource->loop = isLoop;
    audioSource->Play();
}

void AudioControl::Play(const std::string& audioPath, bool isLoop) {
    if (AudioClip* clip = ResMgr::I().LoadAssetSync<AudioClip>(audioPath))
        StartClip(clip, isLoop);
}

void AudioControl::PlayAsync(const std::string& audioPath, bool isLoop) {
    // Drops the earlier request, so an older clip that loads late cannot replace the newer one.
    engine::Routines::Stop(_loading);
    auto load = ResMgr::I().LoadAssetAsync<AudioClip>(audioPath, [this, isLoop](AudioClip* clip) {
        _loading = -1;
        if (clip)
            StartClip(clip, isLoop);
    });
    _loading = engine::Routines::Start(std::move(load), this);
}

void AudioControl::Pause(float duration) {
    if (duration <= 0) {
        audioSource->Pause();
        return;
    }
    // Any positive duration starts a fade of FADE_SECONDS; the value itself is not used as the
    // length.
    TweenVolume(0.0f, FADE_SECONDS, [this] { audioSource->Pause(); });
}

void AudioControl::Stop(float duration) {
    if (duration <= 0) {
        // Without this, a clip still loading would start playing after the stop.
        engine::Routines::Stop(_loading);
        audioSource->Stop();
        return;
    }
    TweenVolume(0.0f, FADE_SECONDS, [this] { audioSource->Stop(); });
}

void AudioControl::Resume() {
    // A running fade would otherwise go on lowering the volume and then pause or stop the source.
    KillFade();
    audioSource->SetVolume(_volume);
    audioSource->UnPause();
}

void AudioControl::TweenVolume(float end, float duration, std::function<void()> onComplete) {
    // Only one fade runs at a time, and the completion action of the replaced one is dropped with
    // it.
    KillFade();
    _dampingTween = QCore::Tween::Float(audioSource->volume(), end, duration,
                                        [this](float v) { audioSource->SetVolume(v); })
                        .SetEase(gui::Ease::Linear)
                        .OnComplete([this, onComplete = std::move(onComplete)] {
                            // Cleared before the action runs, so fading() is already false there
                            // and a new fade started by it keeps its id.
                            _dampingTween = -1;
                            if (onComplete)
                                onComplete();
                        })
                        .id();
}

void AudioControl::KillFade() {
    if (_dampingTween >= 0)
        QCore::Tween::Kill(_dampingTween);
    _dampingTween = -1;
}

void AudioControl::SetVolume(float volume) {
    _volume = volume;
    audioSource->SetVolume(volume);
}

void AudioControl::SetMuted(bool muted) {
    _muted = muted;
    audioSource->SetMute(muted);
}

// The tween and the load callback both hold this object's pointer, so they must end before it
// goes.
void AudioControl::OnDestroy() {
    KillFade();
    engine::Routines::Stop(_loading);
}
