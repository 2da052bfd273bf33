// Transitions on the frame clock: labels and completion in order, repeat forever, stopping
// after the current loop, reverse play, stopping at once.
#include "GuiEngine.h"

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
