// Transitions on the frame clock: labels and completion in order, repeat forever, stopping
// after the current loop, reverse play, stopping at once.
#include "GuiEngine.h"

#include <limits>

#include "engine/Due.h"

namespace {

class TransitionTest : public guitest::GuiEngine {
  protected:
    void SetUp() override {
        GuiEngine::SetUp();
        Fixture("other");
        Fixture("sample");
        panel = gui::Package::CreateComponent("sample", "Panel");
        slide = panel->GetTransition("slide");
        chip = panel->GetChild("chip");
    }
    std::unique_ptr<gui::Component> panel;
    gui::Transition* slide = nullptr;
    gui::Node* chip = nullptr;
};

TEST_F(TransitionTest, ReachesEndLabelThenCompletes) {
    std::vector<std::string> events;
    slide->SetHook("half", [&] { events.push_back("half@" + std::to_string(int(chip->x()))); });
    slide->SetHook("end", [&] { events.push_back("end"); });
    slide->Play([&] { events.push_back("complete"); });
    EXPECT_TRUE(events.empty());  // nothing runs inside Play
    Seconds(0.4f);
    EXPECT_NEAR(chip->x(), 40, 2);
    Seconds(0.7f);
    EXPECT_EQ(events, (std::vector<std::string>{"half@50", "end", "complete"}));
    EXPECT_FLOAT_EQ(chip->x(), 100);
    EXPECT_FALSE(panel->GetChild("label")->visible());
    EXPECT_FALSE(slide->playing());
}

TEST_F(TransitionTest, LoopsForeverUntilStoppedAfterTheCurrentLoop) {
    int ends = 0, completes = 0;
    slide->SetHook("end", [&] { ++ends; });
    slide->Play([&] { ++completes; }, -1);
    Seconds(3.5f);
    EXPECT_EQ(ends, 3);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(slide->playing());
    slide->StopAfterLoop();
    Seconds(0.3f);
    EXPECT_TRUE(slide->playing());  // the loop that runs goes on to its end
    Seconds(0.4f);
    EXPECT_EQ(ends, 4);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(slide->playing());
    EXPECT_FLOAT_EQ(chip->x(), 100);
}

TEST_F(TransitionTest, ReverseLeavesItemsThatStartLaterAtTheirStartValue) {
    gui::Transition* fade = panel->GetTransition("fadeLate");
    fade->Play();
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(chip->alpha(), 0);
    fade->PlayReverse();
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(chip->alpha(), 1);  // not the last sample taken before it starts
    EXPECT_FLOAT_EQ(chip->x(), 0);
}

TEST_F(TransitionTest, ReversePlaysBackwardAndStopJumpsToTheEnd) {
    std::vector<std::string> events;
    slide->SetHook("end", [&] { events.push_back("end"); });
    slide->SetHook("half", [&] { events.push_back("half"); });
    slide->PlayReverse([&] { events.push_back("complete"); });
    Seconds(0.25f);
    EXPECT_NEAR(chip->x(), 75, 2);
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(chip->x(), 0);
    EXPECT_EQ(events, (std::vector<std::string>{"end", "half", "complete"}));

    bool completed = false;
    slide->Play([&] { completed = true; }, 1, 0.5f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(chip->x(), 0);  // still in its delay
    slide->Stop(true, false);
    EXPECT_FLOAT_EQ(chip->x(), 100);
    EXPECT_FALSE(completed);
    slide->Play([&] { completed = true; });
    slide->Stop(false, true);
    EXPECT_TRUE(completed);
}

}  // namespace

namespace {

// A transition asks for frames only while it shows: off the stage it wakes the sleeping loop
// just for its end (never when it loops forever), on the stage for every frame.
TEST_F(TransitionTest, AsksForFramesOnlyWhileItShows) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        bool onStage;
        int times;
        double soonest;
    };
    const Case cases[] = {
        {"off the stage, once", false, 1, slide->totalDuration() - 1.0 / 60.0},
        {"off the stage, forever", false, -1, inf},
        {"on the stage, forever", true, -1, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.onStage && panel)
            gui::Root::I().AddChild(std::move(panel));
        slide->Play({}, c.times);
        Frames(1);
        if (c.soonest == inf)
            EXPECT_EQ(engine::Due::Soonest(), inf);
        else
            EXPECT_NEAR(engine::Due::Soonest(), c.soonest, 1e-3);
        slide->Stop();
    }
}

}  // namespace
