// The presenter plays "music/get" when the record reports a diamond gain; spending is silent,
// and with sounds switched off nothing plays. The record's notices reach the window manager in
// the frame they are raised.
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "MainWorld.h"

#include "audio/AudioMgr.h"
#include "audio/BGMControllor.h"
#include "core/QEventMgr.h"
#include "data/CompBag.h"
#include "data/LocalData.h"
#include "data/LocalUser.h"
#include "data/RecordNotice.h"
#include "screens/RecordPresenter.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "ui/GameEvent.h"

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

// A change posted in another shape is the poster's fault: it is logged, and plays nothing.
TEST(RecordPresenterTest, ADiamondChangeOfAnotherTypeIsAnError) {
    testsupport::HeadlessEngine engine;
    const std::string error = "UICashUpdate: expected a payload of type int, got long";
    engine.ExpectError(error);
    testsupport::LogCapture logs;
    BGMControllor::Init();
    RecordPresenter presenter;
    QCore::QEventMgr::I().dispatchEvent(GameEvent::CashUpdate, std::any(5L));
    Deliver();
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, error));
    EXPECT_EQ(SoundingEffects(), 0);
}

// A window whose update raises a tip once.
class RaisingWindow : public UIWindow {
  public:
    bool raise = false;
    void Update(float, float, int) override {
        if (std::exchange(raise, false))
            RecordNotice::Tip("09_common_pop05");
    }
};

using RecordNoticeTest = screenstest::MainWorld;

// Raised in an event listener (as the rating prompt after a clear), in a window's update, or as
// a window shows (the month card's daily reward with the main screen), a notice is shown by the
// window manager's loop of that same frame.
TEST_F(RecordNoticeTest, NoticesShowInTheFrameTheyAreRaised) {
    auto owned = std::make_unique<RaisingWindow>();
    RaisingWindow* raising = owned.get();
    UIManager::I().RegisterUI(UIId::TestVedio, UIType::Pop, "standin", "Screen", std::move(owned),
                              false);
    QCore::QEventMgr::I().addEvent("Cleared", this,
                                   QCore::QEventCallback0(QCore::QCallbackKey{this, "cleared"}, [] {
                                       RecordNotice::Window(UIId::ShopUI);
                                   }));
    QCore::QEventMgr::I().dispatchEvent("Cleared");
    Frames(1);
    EXPECT_TRUE(UIManager::I().CheckUIOpen(UIId::ShopUI));

    UIManager::I().ShowUI(UIId::TestVedio);
    Frames(1);
    raising->raise = true;
    Frames(1);
    EXPECT_TRUE(PopShown());
    UIManager::I().HideUI(UIId::Pop);
    UIManager::I().HideUI(UIId::TestVedio);
    UIManager::I().HideUI(UIId::ShopUI);
    Frames(1);
    ASSERT_FALSE(PopShown());

    const std::int64_t day = 864000000000;  // ticks
    LocalData::GetComp<CompBag>().items.push_back(
        {301, Table::GoodsType::MonthCard, 30, QCore::DateTime::Now().AddTicks(-day)});
    UIManager::I().ShowUI(UIId::Main);
    Frames(1);
    EXPECT_TRUE(PopShown());
    QCore::QEventMgr::I().removeEvent(this);
}

}  // namespace
