#pragma once
// Owns the game's audio sources and the music and sound switches. The music plays on one pooled
// AudioControl (made on the first music request), sound effects as one-shots on one shared
// AudioSource (made on the first sound). The switches are read from stored settings when the
// manager is created (a missing key counts as on and is written back) and stored on change.
// The rest of the game goes through BGMControllor; the ad flow pauses the music with
// PauseBGM(0) while a rewarded video plays and calls ResumeBGM() after.
#include <string>
#include <vector>

#include "audio/AudioControl.h"
#include "audio/AudioControlPosGet.h"
#include "audio/AudioSource.h"
#include "core/QMonoSingleton.h"

namespace QCore {

class AudioMgr : public QMonoSingleton<AudioMgr> {
  public:
    // Stored-settings keys of the switches (BGMControllor::Init puts the player-data keys here
    // before the manager is created).
    static inline std::string MusicKey = "local_music";
    static inline std::string SoundKey = "local_sound";
    // The object template of an audio source.
    static inline const std::string AUDIO_SOURCE_PATH = "prefab/AudioSource";

    AudioMgr();

    AudioControl* bgmCtrl = nullptr;
    AudioSource* audioEffect = nullptr;
    bool bgmOn = true;
    bool soundOn = true;
    float volume = 1.0f;
    float bgmVolume = 1.0f;
    float soundVolume = 1.0f;
    std::vector<AudioControl*> sounds;

    void PlayBGM(const std::string& bgmPath, bool isLoop, const AudioControlPosGet& posGet);
    void PauseBGM(float duration);
    void ResumeBGM();
    void StopBGM(float duration);
    void PlaySound(const std::string& audioPath, bool isLoop, const AudioControlPosGet& posGet);
    void PauseSound(float duration);
    void ResumeSound();

    bool BgmSwitch() const { return bgmOn; }
    // Stores the switch; on resumes the music, off pauses it at once.
    void SetBgmSwitch(bool on);
    bool SoundSwitch() const { return soundOn; }
    // Stores the switch; on resumes the effect source. Effects already playing play out.
    void SetSoundSwitch(bool on);

  private:
    engine::GameObject* NewSourceObject(const AudioControlPosGet& posGet, AudioSource** source);
    static bool ReadSwitch(const std::string& key);
};

}  // namespace QCore
