/*
 * Routes music to one AudioControl and effects to one shared source, both created on first use
 * under the manager's object. The stored switches gate new playback and resuming, while pausing
 * and stopping work whatever their state. Music loads asynchronously; effects load at the moment
 * they are played.
 */
#include "audio/AudioMgr.h"

#include "audio/AudioDevice.h"
#include "core/QStorage.h"
#include "res/PrefabReader.h"
#include "res/ResMgr.h"

namespace QCore {

AudioMgr::AudioMgr() {
    // Registered before any source object is loaded, so the prefab reader can build the
    // AudioSource component by name.
    PrefabReader::RegisterComponent(
        "AudioSource", [](engine::GameObject* go) { go->AddComponent<AudioSource>(); });
    AudioDevice::Open();
    bgmOn = ReadSwitch(MusicKey);
    soundOn = ReadSwitch(SoundKey);
    bgmVolume = soundVolume = volume;
}

bool AudioMgr::ReadSwitch(const std::string& key) {
    // A missing key reads as 1 and is written back; a stored 0 means off and any positive value
    // on.
    const int value = QStorage::I().getInt(key, 1);
    QStorage::I().setInt(key, value);
    return value > 0;
}

engine::GameObject* AudioMgr::NewSourceObject(const AudioControlPosGet& posGet,
                                              AudioSource** source) {
    engine::GameObject* go = ResMgr::I().LoadGoSync(AUDIO_SOURCE_PATH);
    go->SetParent(gameObject());
    *source = go->GetComponent<AudioSource>();
    if (!*source)
        *source = go->AddComponent<AudioSource>();
    (*source)->position = posGet ? posGet() : glm::vec3(0.0f);
    return go;
}

void AudioMgr::PlayBGM(const std::string& bgmPath, bool isLoop, const AudioControlPosGet& posGet) {
    // A request made while the music is off is dropped, not kept for later.
    if (!bgmOn)
        return;
    AudioSource* source = nullptr;
    if (!bgmCtrl) {
        engine::GameObject* go = NewSourceObject(posGet, &source);
        bgmCtrl = go->GetComponent<AudioControl>();
        // The object already has its AudioSource here, so the control's Awake finds that one
        // instead of adding a second. The lines below use audioSource at once and rely on Awake
        // having run.
        if (!bgmCtrl)
            bgmCtrl = go->AddComponent<AudioControl>();
    }
    bgmCtrl->audioSource->position = posGet ? posGet() : glm::vec3(0.0f);
    bgmCtrl->SetVolume(bgmVolume);
    // Silences the old track and cancels a pending load before the new request, so the old music
    // does not play on while the new clip loads.
    bgmCtrl->Stop(0);
    bgmCtrl->PlayAsync(bgmPath, isLoop);
}

void AudioMgr::PauseBGM(float duration) {
    if (bgmCtrl)
        bgmCtrl->Pause(duration);
}

void AudioMgr::ResumeBGM() {
    // The switch is tested here so that a caller resuming after its own pause cannot bring back
    // music the player turned off.
    if (bgmCtrl && bgmOn)
        bgmCtrl->Resume();
}

void AudioMgr::StopBGM(float duration) {
    if (bgmCtrl)
        bgmCtrl->Stop(duration);
}

void AudioMgr::PlaySound(const std::string& audioPath, bool /*isLoop: effects play once*/,
                         const AudioControlPosGet& posGet) {
    if (!soundOn || audioPath.empty())
        return;
    if (!audioEffect)
        NewSourceObject(posGet, &audioEffect);
    audioEffect->SetVolume(soundVolume);
    // One-shots let effects overlap on the single source; a clip that fails to load is skipped.
    if (AudioClip* clip = ResMgr::I().LoadAssetSync<AudioClip>(audioPath))
        audioEffect->PlayOneShot(clip);
}

void AudioMgr::PauseSound(float /*duration: effects are too short to fade*/) {
    if (audioEffect)
        audioEffect->Pause();
}

void AudioMgr::ResumeSound() {
    if (audioEffect && soundOn)
        audioEffect->UnPause();
}

void AudioMgr::SetBgmSwitch(bool on) {
    bgmOn = on;
    QStorage::I().setInt(MusicKey, on ? 1 : 0);
    // bgmOn is already updated at this point, which ResumeBGM needs to pass its own test.
    if (on)
        ResumeBGM();
    else
        PauseBGM(0);
}

void AudioMgr::SetSoundSwitch(bool on) {
    soundOn = on;
    QStorage::I().setInt(SoundKey, on ? 1 : 0);
    if (on)
        ResumeSound();
}

}  // namespace QCore
