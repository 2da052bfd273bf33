// Music, sound effects and their switches, on the real frame loop (headless: no sound card, so
// the sources' own playing state is what is checked) with real stored settings.
#include <gtest/gtest.h>

#include <optional>

#include "audio/AudioMgr.h"
#include "audio/BGMControllor.h"
#include "core/LocalKey.h"
#include "core/QStorage.h"
#include "gui/Button.h"
#include "support/HeadlessEngine.h"

using QCore::AudioMgr;
using QCore::QStorage;

namespace {

const std::string kBgm = "music/bgm_land2";

// Each test gets its own engine, but the BGMControllor members used here are static and belong to
// no engine object. That is why RestartApp has to reset some of them by hand.
class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _engine.emplace();
        BGMControllor::HookClickSound();  // the app's wiring step does this at start-up
        StartApp();
    }
    void TearDown() override { _engine.reset(); }

    // What the main loop does at start: a fresh manager over the stored switches.
    void StartApp() {
        // The default track is set before Play, because Play without a name falls back to it: the
        // first test then finds CurrentBGM equal to kBgm.
        BGMControllor::Init();
        BGMControllor::DefaultBGM = kBgm;
        BGMControllor::Play();
        Frames(2);  // the clip loads asynchronously
    }
    // The app quits and starts again on the same stored settings.
    void RestartApp() {
        // Destroying the manager's object and running a frame stands in for the process ending.
        // QStorage is left untouched, so the switches reach the next start through the stored
        // settings.
        engine::GameObject::Destroy(AudioMgr::I().gameObject());
        Frames(1);
        BGMControllor::IsPlaying = false;  // a new process has asked for no music yet
        BGMControllor::CurrentBGM.clear();
        StartApp();
    }
    void Frames(int n) { _engine->RunFrames(n); }

    // Null means no music control exists yet, which is the expected state after a start with music
    // switched off.
    AudioSource* Music() {
        AudioControl* ctrl = AudioMgr::I().bgmCtrl;
        return ctrl ? ctrl->audioSource : nullptr;
    }
    // Gives an empty string when there is no source or no clip, so a comparison with a track name
    // fails instead of dereferencing null.
    std::string MusicClip() {
        AudioSource* s = Music();
        return s && s->clip ? s->clip->name() : "";
    }

    std::optional<testsupport::HeadlessEngine> _engine;
};

TEST_F(AudioTest, FirstStartStoresBothSwitchesOnAndPlaysTheDefaultTrack) {
    // The fallback of -1 is neither on nor off, so a switch that was never stored cannot pass as 1
    // or 0.
    EXPECT_EQ(QStorage::I().getInt(LocalKey::MUSIC, -1), 1);
    EXPECT_EQ(QStorage::I().getInt(LocalKey::SOUND, -1), 1);
    ASSERT_NE(Music(), nullptr);
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_TRUE(Music()->loop);
    EXPECT_EQ(MusicClip(), kBgm);
    EXPECT_TRUE(BGMControllor::IsPlaying);
    EXPECT_EQ(BGMControllor::CurrentBGM, kBgm);
    EXPECT_FLOAT_EQ(gui::Button::globalClickVolume(), 1.0f);
}

TEST_F(AudioTest, MusicOffSurvivesARestartAndSwitchingOnStartsTheDefault) {
    BGMControllor::ChangeMusicState();
    EXPECT_EQ(QStorage::I().getInt(LocalKey::MUSIC, -1), 0);
    EXPECT_FALSE(BGMControllor::IsPlaying);

    RestartApp();
    EXPECT_FALSE(BGMControllor::MusicState());
    EXPECT_EQ(Music(), nullptr);  // nothing was even set up
    EXPECT_TRUE(BGMControllor::CurrentBGM.empty());

    // No paused track exists after this restart, so switching on has to load the default one, and
    // the two frames give it time to arrive.
    BGMControllor::ChangeMusicState();
    Frames(2);
    EXPECT_TRUE(BGMControllor::MusicState());
    ASSERT_NE(Music(), nullptr);
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_EQ(MusicClip(), kBgm);
    EXPECT_EQ(QStorage::I().getInt(LocalKey::MUSIC, -1), 1);
}

TEST_F(AudioTest, MusicOffThenOnResumesTheSameTrackWhereItPaused) {
    // Sixty frames are about one second of play, hence a position above 0.9.
    Frames(60);
    const float at = Music()->time();
    EXPECT_GT(at, 0.9f);
    BGMControllor::ChangeMusicState();
    EXPECT_TRUE(Music()->isPaused());
    // Another second passes while paused. The position must stay equal to the saved one, both here
    // and right after switching on again.
    Frames(60);
    EXPECT_FLOAT_EQ(Music()->time(), at);
    BGMControllor::ChangeMusicState();
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_FLOAT_EQ(Music()->time(), at);
    EXPECT_EQ(MusicClip(), kBgm);
    EXPECT_TRUE(BGMControllor::IsPlaying);
}

TEST_F(AudioTest, AVideoPausesAndResumesTheMusicUnlessItWasSwitchedOffMeanwhile) {
    // With a duration of 0 there is no fade: the source is paused before another frame runs.
    BGMControllor::PauseBGM(0);
    EXPECT_TRUE(Music()->isPaused());
    EXPECT_TRUE(BGMControllor::IsPlaying);  // the request stands
    BGMControllor::ResumeBGM();
    EXPECT_TRUE(Music()->isPlaying());

    // The switch goes off between pause and resume, so ResumeBGM has to respect it and leave the
    // source paused.
    BGMControllor::PauseBGM(0);
    BGMControllor::ChangeMusicState();  // off while the video plays
    BGMControllor::ResumeBGM();
    EXPECT_TRUE(Music()->isPaused());
}

TEST_F(AudioTest, PlayingTheSameTrackAgainDoesNotRestartIt) {
    Frames(30);
    const float at = Music()->time();
    // A restart would put the position back near zero, well below the roughly half second already
    // played.
    BGMControllor::Play(kBgm);
    Frames(1);
    EXPECT_GT(Music()->time(), at);
}

TEST_F(AudioTest, SoundsFollowTheSwitchAndButtonsClickWithIt) {
    gui::Button::SetGlobalClickSound("music/button_click");
    gui::Button button;
    // One effect comes from Sound and the other from the button's click, which makes the two
    // one-shots counted below.
    BGMControllor::Sound("music/get");
    ASSERT_NE(AudioMgr::I().audioEffect, nullptr);
    button.FireClick();
    EXPECT_EQ(AudioMgr::I().audioEffect->playingOneShots(), 2);  // they overlap
    Frames(60);  // both clips are shorter than a second
    EXPECT_EQ(AudioMgr::I().audioEffect->playingOneShots(), 0);

    BGMControllor::ChangeSoundState();
    EXPECT_EQ(QStorage::I().getInt(LocalKey::SOUND, -1), 0);
    EXPECT_FLOAT_EQ(gui::Button::globalClickVolume(), 0.0f);
    BGMControllor::Sound("music/get");
    button.FireClick();
    EXPECT_EQ(AudioMgr::I().audioEffect->playingOneShots(), 0);

    RestartApp();
    EXPECT_FALSE(BGMControllor::SoundState());
    EXPECT_FLOAT_EQ(gui::Button::globalClickVolume(), 0.0f);
}

TEST_F(AudioTest, AnEffectPlayingWhenSoundsGoOffPlaysToItsEnd) {
    BGMControllor::Sound("music/end");
    BGMControllor::ChangeSoundState();
    // After 30 frames the effect is still heard although the switch is off; after 180 in all,
    // about three seconds, it has ended by itself.
    Frames(30);
    EXPECT_EQ(AudioMgr::I().audioEffect->playingOneShots(), 1);
    Frames(150);
    EXPECT_EQ(AudioMgr::I().audioEffect->playingOneShots(), 0);
}

TEST_F(AudioTest, FadesLastHalfASecondWhateverTheDurationAndResumeRestoresTheVolume) {
    AudioControl* ctrl = AudioMgr::I().bgmCtrl;
    // Three seconds are asked for, but the fade takes 30 frames. After 15 the volume is about
    // halfway down, and after 35 the source is paused at zero.
    ctrl->Pause(3.0f);
    Frames(15);  // 0.25 s
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_GT(Music()->volume(), 0.2f);
    EXPECT_LT(Music()->volume(), 0.8f);
    Frames(20);
    EXPECT_TRUE(Music()->isPaused());
    EXPECT_FLOAT_EQ(Music()->volume(), 0.0f);
    ctrl->Resume();
    EXPECT_TRUE(Music()->isPlaying());
    EXPECT_FLOAT_EQ(Music()->volume(), ctrl->Volume());

    ctrl->Stop(1.0f);
    Frames(10);
    ctrl->Resume();  // ends the fade: the stop never comes
    Frames(40);
    EXPECT_TRUE(Music()->isPlaying());
    // A duration shorter than the fade is stretched to the same half second, so 35 frames are
    // enough here too. Neither playing nor paused is what tells a stop from a pause.
    ctrl->Stop(0.1f);
    Frames(35);
    EXPECT_FALSE(Music()->isPlaying());
    EXPECT_FALSE(Music()->isPaused());
}

TEST_F(AudioTest, AMissingClipLeavesTheMusicSilent) {
    BGMControllor::Play("music/nothing_here");
    Frames(3);
    EXPECT_FALSE(Music()->isPlaying());
    // The requested name is kept as the current track even though no clip was found for it.
    EXPECT_EQ(BGMControllor::CurrentBGM, "music/nothing_here");
    BGMControllor::Sound("music/nothing_here");  // nothing, and no crash
    EXPECT_EQ(AudioMgr::I().audioEffect->playingOneShots(), 0);
}

}  // namespace
