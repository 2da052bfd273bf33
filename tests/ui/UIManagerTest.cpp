// The window manager's queues, type rules, history, events and failure
// handling, driven through real headless frames.
#include <gtest/gtest.h>

#include "UITestWorld.h"
#include "core/QEventMgr.h"
#include "support/HeadlessEngine.h"
#include "ui/GameEvent.h"

namespace uitest {
namespace {

using UIManagerTest = UIWorld;

// Both requests are queued before any frame runs, so they merge into one showing: initParam is 2
// and only the second callback survives.
TEST_F(UIManagerTest, TwoRequestsInOneFrameShowOnceWithTheLaterDataAndCallback) {
    TestWindow* a = Register(UIId::Main, UIType::Normal, "NormalA");
    std::vector<int> answered;
    ui().ShowUI(UIId::Main, std::any(1), [&](const std::any&) { answered.push_back(1); });
    ui().ShowUI(UIId::Main, std::any(2), [&](const std::any&) { answered.push_back(2); });
    Frames();
    EXPECT_EQ(a->Count("OnShown"), 1);
    EXPECT_EQ(std::any_cast<int>(a->initParam()), 2);
    // The callback given to ShowUI answers when the window closes, not when it appears, so the
    // test has to hide the window before it can check who was answered.
    ui().HideUI(UIId::Main);
    Frames();
    EXPECT_EQ(answered, std::vector<int>{2});
}

// A hide does not cancel a show that is still waiting in the queue. With the window not yet up
// there is nothing to hide, and the show goes ahead in the frame.
TEST_F(UIManagerTest, HideBeforeTheWindowIsShownLeavesTheShowRequest) {
    TestWindow* a = Register(UIId::Main, UIType::Normal, "NormalA");
    ui().ShowUI(UIId::Main);
    ui().HideUI(UIId::Main);
    Frames();
    EXPECT_TRUE(ui().CheckUIOpen(UIId::Main));
    EXPECT_EQ(a->Count("OnShown"), 1);
}

// A request for a window that is already up is not kept for later: initParam stays 1, and the
// second callback does not run even when the window finally closes.
TEST_F(UIManagerTest, RequestForAShownWindowIsDroppedWithItsCallback) {
    TestWindow* a = Register(UIId::Main, UIType::Normal, "NormalA");
    ui().ShowUI(UIId::Main, std::any(1));
    Frames();
    bool called = false;
    ui().ShowUI(UIId::Main, std::any(2), [&](const std::any&) { called = true; });
    Frames();
    ui().HideUI(UIId::Main);
    Frames();
    EXPECT_EQ(a->Count("OnShown"), 1);
    EXPECT_EQ(std::any_cast<int>(a->initParam()), 1);
    EXPECT_FALSE(called);
}

// The pending hide makes the difference from a request for a window that simply stays open. The
// window closes once and reopens in the same frame, giving two OnShown calls, one OnHideEnd and
// the data 2.
TEST_F(UIManagerTest, HiddenAndRequestedAgainInOneFrameShowsAgainWithTheNewData) {
    TestWindow* p = Register(UIId::Like, UIType::Pop, "PopA");
    ui().ShowUI(UIId::Like, std::any(1));
    Frames();
    ui().HideUI(UIId::Like);
    ui().ShowUI(UIId::Like, std::any(2));
    Frames();
    EXPECT_TRUE(ui().CheckUIOpen(UIId::Like));
    EXPECT_EQ(p->Count("OnShown"), 2);
    EXPECT_EQ(p->Count("OnHideEnd"), 1);
    EXPECT_EQ(std::any_cast<int>(p->initParam()), 2);
}

// Which shown windows a newly shown window of each type hides (at the following
// loop).
TEST_F(UIManagerTest, ShowingEachTypeHidesTheRightWindows) {
    // The flags give the expected state of TestPay, Main, Like and Game after `show` has been
    // opened. In the row that shows Game, gameOpen is therefore true because of the request
    // itself.
    struct Case {
        const char* name;
        UIId show;
        bool baseOpen, mainOpen, popOpen, gameOpen;
    };
    // In the second row Main is the current Normal window, so opening Game closes Main and the pop
    // Like, while the base window TestPay stays open.
    const Case cases[] = {
        {"Base hides Base, Normal and Pop", UIId::Loading, false, false, false, false},
        {"Normal over a current Normal hides Normal and Pop", UIId::Game, true, false, false, true},
        {"Pop hides nothing", UIId::ShopUI, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a reset manager, because windows left open by the previous case
        // would upset the count of three asserted below.
        ui().Reset();
        Register(UIId::Loading, UIType::Base, "BaseA");
        Register(UIId::Main, UIType::Normal, "NormalA");
        Register(UIId::Game, UIType::Normal, "NormalB");
        Register(UIId::Like, UIType::Pop, "PopA");
        Register(UIId::ShopUI, UIType::Pop, "PopB");
        Register(UIId::TestPay, UIType::Base, "BaseB");
        ui().ShowUI(UIId::TestPay);
        ui().ShowUI(UIId::Main);
        ui().ShowUI(UIId::Like);
        Frames();
        // A Base, a first Normal and a Pop window can be open together. Without this check, a
        // window that never opened would pass as one that was correctly hidden.
        ASSERT_EQ(ui().GetShownUICount(), 3);
        ui().ShowUI(c.show);
        // The first frame shows the window and the second carries out the hides it caused.
        Frames(2);
        EXPECT_EQ(ui().CheckUIOpen(UIId::TestPay), c.baseOpen);
        EXPECT_EQ(ui().CheckUIOpen(UIId::Main), c.mainOpen);
        EXPECT_EQ(ui().CheckUIOpen(UIId::Like), c.popOpen);
        EXPECT_EQ(ui().CheckUIOpen(UIId::Game), c.gameOpen);
        EXPECT_TRUE(ui().CheckUIOpen(c.show));
    }
}

// The counterpart of the Normal row above: no Normal window is current when Main opens, so the pop
// opened earlier stays. The second frame gives a wrongly queued hide time to show up.
TEST_F(UIManagerTest, TheFirstNormalWindowHidesNothing) {
    Register(UIId::Main, UIType::Normal, "NormalA");
    Register(UIId::Like, UIType::Pop, "PopA");
    ui().ShowUI(UIId::Like);
    Frames();
    ui().ShowUI(UIId::Main);
    Frames(2);
    EXPECT_TRUE(ui().CheckUIOpen(UIId::Like));
    EXPECT_TRUE(ui().CheckUIOpen(UIId::Main));
}

TEST_F(UIManagerTest, HistoryReturnLeadsBackButNeverIntoTheGameScreen) {
    Register(UIId::Main, UIType::Normal, "NormalA");
    Register(UIId::Game, UIType::Normal, "NormalB");
    Register(UIId::SetUI, UIType::Normal, "NormalA");
    ui().ShowUI(UIId::Main);
    // Each screen gets its own frame, so that it is current when the next one opens and is
    // remembered as the place to return to.
    Frames();
    ui().ShowUI(UIId::Game);
    Frames();
    ui().ShowUI(UIId::SetUI);
    Frames(2);
    ASSERT_TRUE(ui().CheckUIOpen(UIId::SetUI));
    ASSERT_EQ(ui().GetShownUICount(), 1);

    ui().UIBack();  // SetUI came from Game: hides, and Game is not reopened
    Frames();
    EXPECT_EQ(ui().GetShownUICount(), 0);

    // Nothing is open now, so this showing has no earlier screen to record, and the link from Game
    // to Main made above still holds.
    ui().ShowUI(UIId::Game);
    Frames();
    ui().UIBack();  // Game still leads back to the screen it was first opened from
    Frames();
    EXPECT_TRUE(ui().CheckUIOpen(UIId::Main));
    EXPECT_FALSE(ui().CheckUIOpen(UIId::Game));
}

TEST_F(UIManagerTest, OpenAndCloseAreAnnouncedWithTheId) {
    Register(UIId::Main, UIType::Normal, "NormalA");
    std::vector<std::string> seen;
    // The values are unused; only the addresses matter, as distinct owners by which the listeners
    // are removed later.
    int opener = 0, closer = 0;
    // `what` is copied into the callback because the callback outlives this call, while `seen` is
    // held by reference and must outlive the listener.
    auto record = [&](const void* owner, const std::string& what) {
        return QCore::QEventCallback1({owner, what}, [&seen, what](const std::any& d) {
            seen.push_back(what + ":" + ToString(std::any_cast<UIId>(d)));
        });
    };
    QCore::QEventMgr::I().addEvent(GameEvent::UIWindowOpen, &opener, record(&opener, "open"));
    QCore::QEventMgr::I().addEvent(GameEvent::UIWindowClose, &closer, record(&closer, "close"));
    ui().ShowUI(UIId::Main);
    Frames();
    ui().HideUI(UIId::Main);
    // A frame delivers events before it runs the UI loop, so a close announced in the first frame
    // reaches the listener in the second.
    Frames(2);
    // The event manager outlives the test, so both listeners have to go before the local `seen`
    // they refer to.
    QCore::QEventMgr::I().removeEvent(&opener);
    QCore::QEventMgr::I().removeEvent(&closer);
    EXPECT_EQ(seen, (std::vector<std::string>{"open:Main", "close:Main"}));
}

TEST_F(UIManagerTest, UnknownIdIsLoggedAndItsCallbackNeverRuns) {
    testsupport::ExpectError("cant find ui Debug");
    bool called = false;
    ui().ShowUI(UIId::Debug, {}, [&](const std::any&) { called = true; });
    Frames(2);
    EXPECT_TRUE(LoggedError("cant find ui Debug"));
    EXPECT_FALSE(called);
    EXPECT_EQ(ui().GetShownUICount(), 0);
}

TEST_F(UIManagerTest, SecondRegistrationChangesNothing) {
    TestWindow* first = Register(UIId::Main, UIType::Normal, "NormalA");
    // The returned pointer is ignored, since the manager was handed this window but keeps the
    // first one for the id.
    Register(UIId::Main, UIType::Pop, "PopA");
    EXPECT_EQ(ui().GetUI(UIId::Main), first);
    EXPECT_EQ(first->uiType(), UIType::Normal);
}

TEST_F(UIManagerTest, TopShownWindowIsTheLastPopOverTheScreen) {
    Register(UIId::Main, UIType::Normal, "NormalA");
    Register(UIId::Like, UIType::Pop, "PopA");
    Register(UIId::ShopUI, UIType::Pop, "PopB");
    // With nothing shown the result is null, so callers have to check it.
    EXPECT_EQ(ui().GetTopShownUI(), nullptr);
    ui().ShowUI(UIId::Main);
    ui().ShowUI(UIId::Like);
    ui().ShowUI(UIId::ShopUI);
    Frames();
    EXPECT_EQ(ui().GetTopShownUI(), ui().GetUI(UIId::ShopUI));
    // Closing the upper pop uncovers the one opened before it, not the Normal screen beneath both.
    ui().HideUI(UIId::ShopUI);
    Frames();
    EXPECT_EQ(ui().GetTopShownUI(), ui().GetUI(UIId::Like));
}

}  // namespace
}  // namespace uitest
