// The presenter plays "music/get" when the record reports a diamond gain; spending is silent,
// and with sounds switched off nothing plays.
#include <gtest/gtest.h>

#include "audio/AudioMgr.h"
#include "audio/BGMControllor.h"
#include "core/QEventMgr.h"
#include "data/LocalUser.h"
#include "screens/RecordPresenter.h"
#include "support/HeadlessEngine.h"

namespace {

int SoundingEffects() {
    AudioSource* effect = QCore::AudioMgr::I().audioEffect;
    return effect ? effect->playingOneShots() : 0;
}

// The start of the next frame: the record's events reach the presenter.
void Deliver() {
    QCore::QEventMgr::I().Update();
}

TEST(RecordPresenterTest, DiamondGainsPlayTheGetSoundUnlessSoundsAreOff) {
    testsupport::HeadlessEngine engine;
    BGMControllor::Init();
    RecordPresenter presenter;
    LocalUser user("sound_test");
    user.addDiamond(0);
    Deliver();
    EXPECT_EQ(SoundingEffects(), 0);
    user.addDiamond(5);
    EXPECT_EQ(SoundingEffects(), 0);  // the record itself plays nothing
    Deliver();
    EXPECT_EQ(SoundingEffects(), 1);
    engine.RunFrames(60);
    ASSERT_TRUE(user.CheckEnough(3));  // spending is silent
    Deliver();
    EXPECT_EQ(SoundingEffects(), 0);

    BGMControllor::ChangeSoundState();
    user.addDiamond(5);
    Deliver();
    EXPECT_EQ(SoundingEffects(), 0);
    BGMControllor::ChangeSoundState();
}

}  // namespace
