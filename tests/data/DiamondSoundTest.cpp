// Gaining diamonds plays "music/get" through the sound effects; spending does not, and with
// sounds switched off nothing plays.
#include <gtest/gtest.h>

#include "audio/AudioMgr.h"
#include "audio/BGMControllor.h"
#include "data/LocalUser.h"
#include "support/HeadlessEngine.h"

namespace {

int SoundingEffects() {
    AudioSource* effect = QCore::AudioMgr::I().audioEffect;
    return effect ? effect->playingOneShots() : 0;
}

TEST(DiamondSoundTest, GainsPlayTheGetSoundUnlessSoundsAreOff) {
    testsupport::HeadlessEngine engine;
    BGMControllor::Init();
    LocalUser user("sound_test");
    user.addDiamond(0);
    EXPECT_EQ(SoundingEffects(), 0);
    user.addDiamond(5);
    EXPECT_EQ(SoundingEffects(), 1);
    engine.RunFrames(60);
    ASSERT_TRUE(user.CheckEnough(3));  // spending is silent
    EXPECT_EQ(SoundingEffects(), 0);

    BGMControllor::ChangeSoundState();
    user.addDiamond(5);
    EXPECT_EQ(SoundingEffects(), 0);
    BGMControllor::ChangeSoundState();
}

}  // namespace
