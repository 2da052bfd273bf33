/*
 * Turns requests for music and effects into AudioMgr calls and remembers the requested track, so
 * that asking for it again does not restart it. The on/off switches live in AudioMgr; Init and
 * ChangeSoundState copy the sound switch into the toolkit's click volume. Both Init and
 * HookClickSound register their own undoing with the tear-down.
 */
#include "audio/BGMControllor.h"

#include "audio/AudioMgr.h"
#include "core/LocalKey.h"
#include "engine/Teardown.h"
#include "gui/Button.h"

using QCore::AudioMgr;

namespace {

void ApplyClickVolume() {
    gui::Button::SetGlobalClickVolume(AudioMgr::I().soundOn ? 1.0f : 0.0f);
}

}  // namespace

bool BGMControllor::MusicState() {
    return AudioMgr::I().bgmOn;
}
bool BGMControllor::SoundState() {
    return AudioMgr::I().soundOn;
}

void BGMControllor::Init() {
    engine::Teardown::Record(Reset);  // what was asked for goes with the run
    // The keys must be in place before the first I(), which creates the manager that reads the
    // switches.
    AudioMgr::MusicKey = LocalKey::MUSIC;
    AudioMgr::SoundKey = LocalKey::SOUND;
    AudioMgr::I();
    ApplyClickVolume();
}

void BGMControllor::HookClickSound() {
    gui::Button::SetClickSoundPlayer([](const std::string& clip, float volume) {
        // The volume only decides whether the click plays; it is not passed on, so 0.3 and 1 sound
        // alike.
        if (volume > 0.0f)
            AudioMgr::I().PlaySound(clip, false, {});
    });
    engine::Teardown::Record([] { gui::Button::SetClickSoundPlayer(nullptr); });
}

void BGMControllor::Reset() {
    IsPlaying = false;
    CurrentBGM.clear();
    DefaultBGM.clear();
    gui::Button::SetGlobalClickVolume(1.0f);
}

void BGMControllor::Play(const std::string& path) {
    const std::string bgm = path.empty() ? DefaultBGM : path;
    // With music off the request is not remembered either: CurrentBGM keeps its old value.
    if (!AudioMgr::I().bgmOn || (IsPlaying && bgm == CurrentBGM))
        return;
    IsPlaying = true;
    CurrentBGM = bgm;
    AudioMgr::I().PlayBGM(bgm, true, {});
}

void BGMControllor::Sound(const std::string& path) {
    if (!path.empty())
        AudioMgr::I().PlaySound(path, false, {});
}

void BGMControllor::ChangeMusicState() {
    AudioMgr& mgr = AudioMgr::I();
    mgr.SetBgmSwitch(!mgr.bgmOn);
    // Must follow the switch, because Play returns at once while bgmOn is false.
    if (mgr.bgmOn && CurrentBGM.empty())
        Play();
    IsPlaying = mgr.bgmOn;
}

void BGMControllor::ChangeSoundState() {
    AudioMgr& mgr = AudioMgr::I();
    mgr.SetSoundSwitch(!mgr.soundOn);
    ApplyClickVolume();
}

void BGMControllor::PauseBGM(float duration) {
    AudioMgr::I().PauseBGM(duration);
}
void BGMControllor::ResumeBGM() {
    AudioMgr::I().ResumeBGM();
}
