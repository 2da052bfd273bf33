#pragma once
// The game's front to music and sound effects.
//
//   BGMControllor::Init();                 // once at start-up, before anything plays
//   BGMControllor::DefaultBGM = "music/bgm_land2";
//   BGMControllor::Play();                 // the default track (nothing when music is off)
//   BGMControllor::Sound("music/get");     // a one-shot effect (nothing when sounds are off)
//   BGMControllor::ChangeMusicState();     // the settings buttons
//   BGMControllor::PauseBGM(0); ... BGMControllor::ResumeBGM();   // around a rewarded video
//
// IsPlaying and CurrentBGM describe the requested music, not the source: a pause leaves them.
// The toolkit's button click sound follows the sound switch through its global click volume.
#include <string>

class BGMControllor {
  public:
    static inline bool IsPlaying = false;
    static inline std::string CurrentBGM;
    static inline std::string DefaultBGM;

    static bool MusicState();
    static bool SoundState();

    // Puts the player-data keys in place and creates the audio manager (reading the switches).
    // The requested music goes back to none with the run's tear-down.
    static void Init();
    // Plays the toolkit's button clicks as effects, until the run's tear-down (one of the
    // screens' layer hooks).
    static void HookClickSound();
    // Starts `path` (the default track when empty) unless music is off or it already plays.
    static void Play(const std::string& path = "");
    static void Sound(const std::string& path);
    static void ChangeMusicState();
    static void ChangeSoundState();
    static void PauseBGM(float duration);
    static void ResumeBGM();

  private:
    static void Reset();
};
