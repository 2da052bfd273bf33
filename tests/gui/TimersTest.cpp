// One-shot timers on the frame clock.
#include "GuiEngine.h"

#include <chrono>
#include <optional>

#include "engine/Device.h"
#include "engine/Time.h"
#include "support/HeadlessEngine.h"

namespace {

class TimersTest : public guitest::GuiEngine {};

TEST_F(TimersTest, CallOnceAtTheirTimeInOrderAndCanBeCancelled) {
    std::vector<std::string> calls;
    gui::Timers::CallLater(0.5f, [&] { calls.push_back("b"); });
    gui::Timers::CallLater(0.2f, [&] { calls.push_back("a"); });
    const int cancelled = gui::Timers::CallLater(0.3f, [&] { calls.push_back("x"); });
    gui::Timers::CallLater(0, [&] {
        calls.push_back("now");
        gui::Timers::CallLater(0, [&] { calls.push_back("next"); });  // waits for the next update
    });
    EXPECT_TRUE(calls.empty());
    gui::Timers::Cancel(cancelled);
    EXPECT_FALSE(gui::Timers::Exists(cancelled));
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"now"}));
    Seconds(0.3f);
    EXPECT_EQ(calls, (std::vector<std::string>{"now", "next", "a"}));
    Seconds(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"now", "next", "a", "b"}));
}

}  // namespace

namespace {

// The window's loop sleeps while nothing is drawn: a call falls due during the sleep and comes
// on time, and the loop runs only a few frames meanwhile.
TEST(TimersSleepTest, ACallDueWhileTheLoopSleepsComesOnTime) {
    testsupport::HeadlessEngine::Options options;
    options.paced = true;
    testsupport::HeadlessEngine eng(options);
    gui::Root::I().Attach();
    using Wall = std::chrono::steady_clock;
    const Wall::time_point start = Wall::now();
    std::optional<double> calledAt;
    gui::Timers::CallLater(0.5f, [&] {
        calledAt = std::chrono::duration<double>(Wall::now() - start).count();
        engine::Device::Quit();
    });
    eng.Run();

    ASSERT_TRUE(calledAt.has_value());
    EXPECT_GE(*calledAt, 0.5 - 1.0 / 60.0);  // the first frame counts 1/60 s of its own
    EXPECT_LT(*calledAt, 0.5 + 0.25);        // generous: a loaded machine may be late
    EXPECT_LE(engine::Time::frameCount(), 6);
}

}  // namespace
