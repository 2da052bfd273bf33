// The app from its start: the main loop's start-up, the loading flow up to the main screen and
// the per-frame order, on the real frame loop with the shipped assets. The main screen is a
// stand-in window that records what it sees.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/LoadingMgr.h"
#include "app/LoadingUI.h"
#include "app/MainLoop.h"
#include "audio/BGMControllor.h"
#include "core/LocalKey.h"
#include "core/QEventMgr.h"
#include "core/QLocalization.h"
#include "core/QStorage.h"
#include "data/LocalData.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "puzzle/CompPictureShape.h"
#include "sdk/AnalyticsSDK.h"
#include "support/Fixtures.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "support/UIWorld.h"
#include "tables/DataCache.h"
#include "tables/TableLevel.h"
#include "ui/KITEConfig.h"
#include "ui/UIManager.h"

namespace {

// Stands in for the main screen: counts its updates and runs a test's hook in each.
class StandInMain : public UIWindow {
  public:
    static inline StandInMain* last = nullptr;
    StandInMain() { last = this; }
    ~StandInMain() override {
        if (last == this)
            last = nullptr;  // a later run that shows another main screen finds none
    }
    int shownFrame = -1;
    std::function<void()> onUpdate;

  protected:
    void OnShown() override { shownFrame = engine::Time::frameCount(); }
    void Update(float dt, float now, int frame) override {
        UIWindow::Update(dt, now, frame);
        if (onUpdate)
            onUpdate();
    }
};

class MainLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        _engine.emplace();
        gui::Package::AddPackageFromText(testsupport::ReadFixture("ui/uitest.json"), "kite/uitest");
        // Before the game's own rows, so it takes the main screen's place for this run.
        KITEConfig::AddWindow(
            KITEWindowConfig::Of<StandInMain>(UIId::Main, UIType::Normal, "uitest", "NormalA"));
        MainLoop::I();
    }
    void TearDown() override { _engine.reset(); }

    LoadingUI* Loading() { return dynamic_cast<LoadingUI*>(UIManager::I().GetUI(UIId::Loading)); }
    bool MainShown() { return UIManager::I().CheckUIOpen(UIId::Main); }
    // Runs frames until the main screen shows; whether it did.
    bool RunToMain() {
        return _engine->RunFramesUntil([this] { return MainShown(); });
    }

    testsupport::LogCapture _logs;
    std::optional<testsupport::HeadlessEngine> _engine;
};

TEST_F(MainLoopTest, StartUpOpensTheLoadingWindowWithMusicAndTexts) {
    EXPECT_TRUE(_logs.Contains(engine::LogLevel::Log, "MainLoop start!"));
    EXPECT_TRUE(_logs.Contains(engine::LogLevel::Log, "MainLoop start end!"));
    EXPECT_EQ(BGMControllor::DefaultBGM, "music/bgm_land2");
    EXPECT_TRUE(BGMControllor::IsPlaying);
    EXPECT_EQ(BGMControllor::CurrentBGM, "music/bgm_land2");
    EXPECT_EQ(QCore::QLocalization::I().Local("04_loading_tip"), "Loading…");

    ASSERT_NE(Loading(), nullptr);
    EXPECT_FALSE(UIManager::I().CheckUIOpen(UIId::Loading));  // shown by the first frame
    _engine->RunFrames(1);
    EXPECT_TRUE(UIManager::I().CheckUIOpen(UIId::Loading));
    EXPECT_EQ(Loading()->step(), LoadingStep::StartLoadSource);
}

TEST_F(MainLoopTest, LoadingRunsItsStepsInOrderAndOpensTheMainScreenAfterItsAnimation) {
    _engine->RunFrames(1);
    LoadingUI* loading = Loading();
    ASSERT_NE(loading, nullptr);
    gui::Transition* t0 = loading->GetTransition("t0");
    ASSERT_NE(t0, nullptr);

    std::vector<LoadingStep> steps{loading->step()};
    int closingFrames = 0;  // frames with "t0" playing after the last step
    bool ran = false;       // the check before the first frame sees nothing new
    _engine->RunFramesUntil([&] {
        if (std::exchange(ran, true)) {
            if (loading->step() != steps.back())
                steps.push_back(loading->step());
            if (steps.back() == LoadingStep::None && t0->playing())
                ++closingFrames;
            if (!MainShown() && steps.back() != LoadingStep::None) {
                EXPECT_TRUE(UIManager::I().CheckUIOpen(UIId::Loading));
            }
        }
        return MainShown();
    });
    ASSERT_TRUE(MainShown());
    EXPECT_EQ(steps, (std::vector<LoadingStep>{
                         LoadingStep::StartLoadSource, LoadingStep::WaitingLoadResource,
                         LoadingStep::StartLogin, LoadingStep::AllEnd, LoadingStep::None}));
    // The main screen opens only once "t0" has run its whole length, with the tables parsed.
    EXPECT_GE(closingFrames + 1, static_cast<int>(t0->totalDuration() * 60));
    EXPECT_FALSE(t0->playing());
    EXPECT_FALSE(UIManager::I().CheckUIOpen(UIId::Loading));
    EXPECT_FALSE(Table::DataCache::GetTable<Table::TableLevel>().empty());
    EXPECT_TRUE(LoadingMgr::I().mainLoaded());
    EXPECT_TRUE(_logs.Contains(engine::LogLevel::Log, "loading ... DataCache.Init use time"));
    EXPECT_TRUE(
        _logs.Contains(engine::LogLevel::Log, "loading ... UIManager.I.InitOtherAssets use time"));
    // The asset step bound the puzzle component and the thumbnails' loader source.
    EXPECT_NE(dynamic_cast<CompPictureShape*>(
                  gui::Package::CreateObject("05_game", "CompPictureShape").get()),
              nullptr);
}

TEST_F(MainLoopTest, ASecondMainLoadAnswersAtOnceAndLoadsNothing) {
    ASSERT_TRUE(RunToMain());
    testsupport::LogCapture logs;
    std::vector<bool> answers;
    LoadingMgr::I().StartMainLoad([&](bool completed) { answers.push_back(completed); });
    EXPECT_EQ(answers, std::vector<bool>{true});
    _engine->RunFrames(10);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_FALSE(logs.Contains(engine::LogLevel::Log, "loading ..."));
}

TEST_F(MainLoopTest, EventsOfAFrameArriveAtTheStartOfTheNextAndChangesAreSavedAtItsEnd) {
    ASSERT_TRUE(RunToMain());
    StandInMain* main = StandInMain::last;
    ASSERT_NE(main, nullptr);
    std::vector<std::string> seen;
    const int listener = 0;
    QCore::QEventMgr::I().addEvent(
        "TestPing", &listener, QCore::QEventCallback0({&listener, "ping"}, [&] {
            seen.push_back("heard " + std::to_string(engine::Time::frameCount()));
        }));
    _engine->RunFrames(90);  // more than a second since any write

    const std::string key = LocalKey::DATA_KEY + LocalData::DefaultAccount;
    const std::string before = QCore::QStorage::I().getString(key, "");
    const int changeFrame = engine::Time::frameCount() + 1;
    main->onUpdate = [&] {
        const int frame = engine::Time::frameCount();
        seen.push_back("update " + std::to_string(frame));
        if (frame == changeFrame) {
            LocalData::GetUser("").Info.DiamondValue += 7;
            LocalData::Save();
            QCore::QEventMgr::I().dispatchEvent("TestPing");
        }
    };
    _engine->RunFrames(1);
    const std::string after = QCore::QStorage::I().getString(key, "");
    EXPECT_NE(after, before);
    EXPECT_NE(
        after.find("\"DiamondValue\":" + std::to_string(LocalData::GetUser("").Info.DiamondValue)),
        std::string::npos);

    _engine->RunFrames(1);
    const std::string f = std::to_string(changeFrame), g = std::to_string(changeFrame + 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"update " + f, "heard " + g, "update " + g}));
    QCore::QEventMgr::I().removeEvent(&listener);
}

}  // namespace
