// The window base's life cycle as the manager and the toolkit drive it.
#include <gtest/gtest.h>

#include "UITestWorld.h"
#include "core/QEventMgr.h"
#include "gui/Button.h"
#include "gui/Text.h"
#include "support/HeadlessEngine.h"

namespace uitest {
namespace {

using UIWindowBaseTest = UIWorld;

TEST_F(UIWindowBaseTest, InitOnceShownPerShowingAndCountersRestart) {
    TestWindow* a = Register(UIId::Main, UIType::Normal, "NormalA");
    ui().ShowUI(UIId::Main);
    Frames(11);  // showing frame + 10 updates
    EXPECT_EQ(a->Count("AnimEnd"), 1);
    SetFrameDelta(0.6f);
    Frames();  // 0.6 s accumulated: no second yet
    ui().HideUI(UIId::Main);
    Frames();  // updated (1.2 s: one second), then hidden
    ui().ShowUI(UIId::Main);
    Frames();  // shown
    SetFrameDelta(0.6f);
    Frames();  // fresh timer: 0.6 s
    // Still one: the 0.6 s of the new showing is not added to the time left over from the first.
    EXPECT_EQ(a->Count("Second"), 1);
    SetFrameDelta(1.0f / 60.0f);
    // The 0.6 s frame was the first update of this showing, so these bring it to nine. The next
    // frame is the tenth, where AnimEnd comes, which shows that the counter began again at the
    // second showing.
    Frames(8);
    EXPECT_EQ(a->Count("AnimEnd"), 1);
    Frames();
    EXPECT_EQ(a->Count("AnimEnd"), 2);
    EXPECT_EQ(a->Count("OnInit"), 1);
    EXPECT_EQ(a->Count("OnShown"), 2);
    EXPECT_EQ(a->calls.front(), "OnInit");
}

// Each open pop raises the order by 3, giving 203 and then 206. Once both are closed the count is
// back at 0, so the next pop starts at 203 again instead of climbing further.
TEST_F(UIWindowBaseTest, PopWindowsStackAndTheCountReturnsToZero) {
    Register(UIId::Like, UIType::Pop, "PopA");
    Register(UIId::ShopUI, UIType::Pop, "PopB");
    ui().ShowUI(UIId::Like);
    ui().ShowUI(UIId::ShopUI);
    Frames();
    EXPECT_EQ(ui().GetUI(UIId::Like)->sortingOrder(), 203);
    EXPECT_EQ(ui().GetUI(UIId::ShopUI)->sortingOrder(), 206);
    ui().HideUI(UIId::Like);
    ui().HideUI(UIId::ShopUI);
    Frames();
    EXPECT_EQ(UIManager::I().PopCount, 0);
    ui().ShowUI(UIId::ShopUI);
    Frames();
    EXPECT_EQ(ui().GetUI(UIId::ShopUI)->sortingOrder(), 203);
}

TEST_F(UIWindowBaseTest, PopCountNeverGoesBelowZero) {
    TestWindow* p = Register(UIId::Like, UIType::Pop, "PopA");
    ui().ShowUI(UIId::Like);
    Frames();
    // One pop is still open here, so a plain decrement on hiding would give -1.
    UIManager::I().PopCount = 0;  // whatever else moved the count, hiding keeps it at 0
    ui().HideUI(UIId::Like);
    Frames();
    EXPECT_EQ(UIManager::I().PopCount, 0);
    EXPECT_EQ(p->Count("OnHideEnd"), 1);
}

TEST_F(UIWindowBaseTest, NoEventReachesAWindowThatBeganToHide) {
    TestWindow* a = Register(UIId::Main, UIType::Normal, "NormalA");
    a->listenTo = "TestPing";
    ui().ShowUI(UIId::Main);
    Frames();
    QCore::QEventMgr::I().dispatchEvent("TestPing");
    Frames();
    // This first delivery proves that the subscription works; without it the unchanged count at
    // the end would mean nothing.
    EXPECT_EQ(a->Count("Event:TestPing"), 1);
    ui().HideUI(UIId::Main);
    Frames();
    QCore::QEventMgr::I().dispatchEvent("TestPing");
    // The second frame leaves room for a late delivery, so the count would show one.
    Frames(2);
    EXPECT_EQ(a->Count("Event:TestPing"), 1);
}

TEST_F(UIWindowBaseTest, CloseCallbackRunsAfterOnHideEndWithTheWindowsData) {
    TestWindow* a = Register(UIId::Main, UIType::Normal, "NormalA");
    std::vector<std::string> order;
    std::vector<std::any> got;
    // Noting the window's latest hook at the moment of the call is what proves the order: it must
    // already be OnHideEnd. The data is copied, so it can be examined after the window has closed.
    auto cb = [&](const std::any& d) {
        order.push_back(a->calls.back());
        got.push_back(d);
    };
    ui().ShowUI(UIId::Main, {}, cb);
    Frames();
    ui().HideUI(UIId::Main);
    Frames();
    ui().ShowUI(UIId::Main, {}, cb);
    Frames();
    // The close data is set while the window is up and before the hide that delivers it. The first
    // closing had none set, so its callback received an empty value.
    a->SetCloseData(std::any(std::string("picked")));
    ui().HideUI(UIId::Main);
    Frames();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(order, (std::vector<std::string>{"OnHideEnd", "OnHideEnd"}));
    EXPECT_FALSE(got[0].has_value());
    EXPECT_EQ(std::any_cast<std::string>(got[1]), "picked");
}

TEST_F(UIWindowBaseTest, ALongFrameGivesOnePerSecondUpdate) {
    TestWindow* a = Register(UIId::Main, UIType::Normal, "NormalA");
    ui().ShowUI(UIId::Main);
    Frames();
    // The 3.5 s frame counts as one second and the timer restarts from zero. The two 0.5 s frames
    // then add up to exactly 1.0, which is enough for the next call; had the excess been kept, the
    // first of them would already have triggered one.
    SetFrameDelta(3.5f);
    Frames();
    EXPECT_EQ(a->Count("Second"), 1);
    SetFrameDelta(0.5f);
    Frames();  // the excess of the long frame was dropped
    EXPECT_EQ(a->Count("Second"), 1);
    Frames();
    EXPECT_EQ(a->Count("Second"), 2);
}

TEST_F(UIWindowBaseTest, MissingPartsAreReportedByName) {
    // The expected errors are declared before the lookups that log them.
    testsupport::ExpectError("[NormalA] has no Button named:[label].");
    testsupport::ExpectError("[NormalA] has no Child named:[nolist].");
    testsupport::ExpectError("[NormalA] has no Child named:[nope].");
    testsupport::ExpectError("[NormalA] has no Controller named:[nope].");
    testsupport::ExpectError("[NormalA] has no List named:[nolist].");
    TestWindow* a = Register(UIId::Main, UIType::Normal, "NormalA");
    ui().ShowUI(UIId::Main);
    Frames();
    EXPECT_EQ(a->GetChild("nope"), nullptr);
    EXPECT_TRUE(LoggedError("[NormalA] has no Child named:[nope]."));
    EXPECT_EQ(a->GetController("nope"), nullptr);
    EXPECT_TRUE(LoggedError("[NormalA] has no Controller named:[nope]."));
    EXPECT_EQ(a->GetButton("label"), nullptr);  // a text field, not a button
    EXPECT_TRUE(LoggedError("[NormalA] has no Button named:[label]."));
    // A missing list is reported twice, first as a missing child and then as a missing list. The
    // label above exists but has the wrong type, so the only error expected for it is the one
    // about the button.
    EXPECT_EQ(a->GetList("nolist"), nullptr);
    EXPECT_TRUE(LoggedError("[NormalA] has no Child named:[nolist]."));
    EXPECT_TRUE(LoggedError("[NormalA] has no List named:[nolist]."));
    EXPECT_NE(a->GetTextField("label"), nullptr);
}

TEST_F(UIWindowBaseTest, LayoutWithoutInAnimationLogsOnceAndCallsBackAtOnce) {
    TestWindow* b = Register(UIId::Game, UIType::Normal, "NormalB");
    ui().ShowUI(UIId::Game);
    Frames();
    EXPECT_TRUE(LoggedError("[NormalB] has no Transition named:[UIAnimate]."));
    bool done = false;
    // No frame runs between this call and the check, so the callback must come from inside
    // DoPlayIn, and it must carry a bool for the cast to succeed.
    b->DoPlayIn([&](const std::any& v) { done = std::any_cast<bool>(v); });
    EXPECT_TRUE(done);
}

TEST_F(UIWindowBaseTest, InAnimationPlaysWhenShownAndReportsItsEnd) {
    TestWindow* a = Register(UIId::Main, UIType::Normal, "NormalA");
    ui().ShowUI(UIId::Main);
    Frames();
    gui::Node* panel = a->GetChild("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_LT(panel->alpha(), 1.0f);  // "UIAnimate" fades the panel in
    bool done = false;
    // The play-out starts while the fade-in is still running and must win: the panel ends at alpha
    // 0.
    a->DoPlayOut([&](const std::any&) { done = true; });
    Frames(60);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(panel->alpha(), 0.0f);
}

// A play-out that waits to open a window ends with its callback whatever is played meanwhile:
// the manager's play-in (as the window shows, or a dialog over it closes) and a second play-out
// join it, and the window stays played out.
TEST_F(UIWindowBaseTest, AWaitingPlayOutsCallbackSurvivesWhatIsPlayedMeanwhile) {
    TestWindow* a = Register(UIId::Main, UIType::Normal, "NormalA");
    ui().ShowUI(UIId::Main);
    // Long enough for the play-in at showing to finish, so that only the play-out is running when
    // the later calls arrive.
    Frames(60);
    gui::Node* panel = a->GetChild("panel");
    std::vector<std::string> calls;
    a->DoPlayOut([&](const std::any&) { calls.push_back("first"); });
    // Two frames leave the play-out under way but unfinished, which is the state the next three
    // calls have to join.
    Frames(2);
    a->DoPlayIn({});
    a->DoPlayOut([&](const std::any&) { calls.push_back("second"); });
    a->DoPlayIn([&](const std::any&) { calls.push_back("in"); });
    Frames(60);
    // Callbacks run in the order they were given. Even the play-in's callback is called, although
    // its animation is not played and the panel stays at alpha 0.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "in"}));
    EXPECT_FLOAT_EQ(panel->alpha(), 0.0f);
    a->DoPlayIn({});  // nothing waits now: the play-in runs
    Frames(60);
    EXPECT_FLOAT_EQ(panel->alpha(), 1.0f);
}

}  // namespace
}  // namespace uitest
