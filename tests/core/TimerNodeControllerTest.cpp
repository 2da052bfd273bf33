/*
 * Drives a countdown that writes its remaining time into a text node. SetEndTime arms it and
 * refreshes the text at once; Update works out again what is left, and at zero the end type
 * decides whether the text stays at 0:00, is hidden or becomes a localized string. The fixture's
 * clock moves only through Advance, which makes those cases exact, while the last test runs a
 * paced loop and measures when the text changes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "core/QLocalization.h"
#include "core/TimerNodeController.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "gui/Text.h"
#include "support/HeadlessEngine.h"

using QCore::DateTime;
using QCore::TimerNodeController;
using QCore::TimerNodeEndType;

namespace {

class TimerNodeControllerTest : public ::testing::Test {
  protected:
    void Advance(double seconds) {
        engine.AdvanceClock(std::chrono::duration_cast<engine::Clock::duration>(
            std::chrono::duration<double>(seconds)));
    }
    testsupport::HeadlessEngine engine;  // the clock stands still unless moved
    // Declared after the engine, so the node is built once the engine exists and destroyed before
    // it ends.
    gui::Text text;
};

}  // namespace

TEST_F(TimerNodeControllerTest, MinutesAndSecondsText) {
    // Minutes are not folded into hours, and fractions are cut, not rounded: 7627 = 127 * 60 + 7
    // gives 127:07, and 59.9 gives 0:59.
    const std::pair<double, const char*> cases[] = {
        {7627, "127:07"}, {59.9, "0:59"}, {3600, "60:00"}, {61, "1:01"}, {0, "0:00"}};
    for (auto [seconds, expected] : cases)
        EXPECT_EQ(TimerNodeController::FormatTime(seconds), expected) << seconds;
}

TEST_F(TimerNodeControllerTest, CountsDownToTheEndTime) {
    TimerNodeController timer(&text, TimerNodeEndType::DoNothing, "");
    timer.Update();  // never started: nothing
    EXPECT_TRUE(timer.IsOver());
    EXPECT_EQ(text.text(), "");

    timer.SetEndTime(DateTime::Now().AddSeconds(7627.5));
    EXPECT_FALSE(timer.IsOver());
    EXPECT_EQ(text.text(), "127:07");
    // Moves on by 7567.6 seconds, which leaves 59.9 of the 7627.5.
    Advance(7627.5 - 59.9);
    timer.Update();
    EXPECT_EQ(text.text(), "0:59");
    Advance(59.9);  // exactly zero left counts as ended
    timer.Update();
    EXPECT_TRUE(timer.IsOver());
    EXPECT_EQ(timer.LeftTime(), 0);
    EXPECT_EQ(text.text(), "0:00");
}

TEST_F(TimerNodeControllerTest, EndStates) {
    // Hidden first, so the check below proves that setting an end time shows the node again, even
    // when that time has passed.
    text.SetVisible(false);
    TimerNodeController past(&text, TimerNodeEndType::DoNothing, "");
    past.SetEndTime(DateTime::Now().AddSeconds(-5));
    EXPECT_TRUE(past.IsOver());
    EXPECT_TRUE(text.visible());
    EXPECT_EQ(text.text(), "0:00");

    TimerNodeController hide(&text, TimerNodeEndType::Hide, "");
    hide.SetEndTime(DateTime::Now());
    EXPECT_FALSE(text.visible());

    // Emptied so that the key has no entry and is shown as it stands. The table and the language
    // id belong to a shared instance, so both are reset at the end of the test.
    QCore::QLocalization::I().languageItems.clear();
    TimerNodeController label(&text, TimerNodeEndType::SetString, "shop_free");
    label.SetEndTime(DateTime::Now().AddSeconds(1));
    Advance(2);
    label.Update();
    EXPECT_TRUE(text.visible());
    EXPECT_EQ(text.text(), "shop_free");
    QCore::QLocalization::I().languageItems["shop_free"] = {"shop_free", "Free!"};
    QCore::QLocalization::I().CurrentLanguageId = 1;
    label.OnLanguageChange();  // an ended countdown shows its end text again
    EXPECT_EQ(text.text(), "Free!");
    QCore::QLocalization::I().languageItems.clear();
    QCore::QLocalization::I().CurrentLanguageId = 0;
}

TEST_F(TimerNodeControllerTest, MaxEndTimeShowsInfinityForever) {
    TimerNodeController timer(&text, TimerNodeEndType::DoNothing, "");
    timer.SetEndTime(DateTime::MaxValue);
    EXPECT_EQ(text.text(), "∞");
    Advance(1e6);
    timer.Update();
    EXPECT_FALSE(timer.IsOver());
    EXPECT_EQ(text.text(), "∞");
}

// While the loop sleeps, a countdown wakes it as each second passes and its text follows.
TEST(TimerNodeControllerSleepTest, TheTextTicksEachSecondWhileTheLoopSleeps) {
    testsupport::HeadlessEngine::Options options;
    options.paced = true;
    testsupport::HeadlessEngine eng(options);
    gui::Text text;
    TimerNodeController timer(&text, TimerNodeEndType::DoNothing, "");
    using Wall = std::chrono::steady_clock;
    const Wall::time_point start = Wall::now();
    timer.SetEndTime(DateTime::Now().AddSeconds(2.3));
    // Seeded with the text SetEndTime has just written, so the hook has a last entry to compare
    // with from its first call.
    std::vector<std::pair<std::string, double>> shown{{text.text(), 0.0}};
    engine::Engine::I().AddHook(
        engine::Engine::Stage::Update,
        [&] {
            timer.Update();
            const double at = std::chrono::duration<double>(Wall::now() - start).count();
            if (text.text() != shown.back().first)
                shown.emplace_back(text.text(), at);
            // The end gets an entry of its own, because the text already reads 0:00 during the
            // last second and does not change when time runs out.
            if (timer.IsOver()) {
                shown.emplace_back("over", at);
                engine::Device::Quit();
            }
        },
        true);
    eng.Run();

    // From 2.3 seconds, the time left passes 2.0 after 0.3 seconds and 1.0 after 1.3, and the text
    // drops by one each time; nothing is left at 2.3.
    const std::pair<std::string, double> expected[] = {
        {"0:02", 0.0}, {"0:01", 0.3}, {"0:00", 1.3}, {"over", 2.3}};
    ASSERT_EQ(shown.size(), std::size(expected));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_EQ(shown[i].first, expected[i].first);
        EXPECT_GE(shown[i].second, expected[i].second - 0.002);
        EXPECT_LT(shown[i].second, expected[i].second + 0.25);  // generous
    }
    EXPECT_LE(engine::Time::frameCount(), 12);  // a few frames a second, not 60
}
