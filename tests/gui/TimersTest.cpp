// One-shot timers on the frame clock.
#include "GuiEngine.h"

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
