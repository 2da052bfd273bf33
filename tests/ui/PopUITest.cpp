// The common pop-up with its shipped layout, raised through the manager's
// shortcuts, and the back key.
#include <gtest/gtest.h>

#include "UITestWorld.h"
#include "core/QEventMgr.h"
#include "core/QLocalization.h"
#include "engine/Device.h"
#include "engine/Routine.h"
#include "gui/Button.h"
#include "gui/Text.h"
#include "ui/PopUI.h"
#include "ui/UIToast.h"

namespace uitest {
namespace {

// Expected texts go through the same lookup as the pop-up's own, so the comparisons do not depend
// on the current language or on whether a plain text such as "Really?" is a known key.
std::string Local(const std::string& key) {
    return QCore::QLocalization::I().Local(key);
}

class PopUITest : public UIWorld {
  protected:
    void SetUp() override {
        UIWorld::SetUp();
        // The pop-up is created by a routine, which needs frames to run. If it is still missing
        // afterwards, the fatal assertion keeps the test body from running, so pop() is not used
        // on null.
        engine::Routines::Start(ui().InitOtherAssets());
        Frames(6);
        ASSERT_NE(ui().GetUI(UIId::Pop), nullptr);
    }
    // The cast is unchecked and relies on UIId::Pop being a PopUI.
    PopUI* pop() { return static_cast<PopUI*>(ui().GetUI(UIId::Pop)); }
    // FireClick calls the button directly, so visibility is asserted first: a player could not
    // press a hidden button. A failed assertion leaves only this helper, and the calling test goes
    // on.
    void Click(const std::string& button) {
        gui::Button* b = pop()->GetButton(button);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->visible()) << button;
        b->FireClick();
    }
    std::string Shown(const std::string& text) { return pop()->GetChild(text)->text(); }
    // Runs a frame after dispatching, so callers can check the outcome straight away.
    void BackKey() {
        QCore::QEventMgr::I().dispatchEvent(UIManager::OnTouchBackEvent);
        Frames();
    }
};

TEST_F(PopUITest, EachKindShowsItsOwnButtonsAndTexts) {
    struct Case {
        PopState state;
        std::vector<std::string> visible, hidden;
    };
    // The rewardTip row names btn_no in neither list, so its visibility is left unchecked for that
    // kind.
    const Case cases[] = {
        {PopState::confirm,
         {"btn_yes", "btn_no", "title"},
         {"btn_close", "title_4", "txt_diamond"}},
        {PopState::tip, {"btn_close", "title"}, {"btn_yes", "btn_no", "txt_diamond", "title_4"}},
        {PopState::reward, {"btn_close", "title", "txt_diamond"}, {"btn_yes", "btn_no", "title_4"}},
        {PopState::rewardTip, {"btn_close", "title", "txt_diamond"}, {"btn_yes", "title_4"}},
        {PopState::wait, {"title_4"}, {"btn_yes", "btn_no", "btn_close", "title"}},
        {PopState::likeTip,
         {"btn_close", "title", "txt_diamond"},
         {"btn_yes", "btn_no", "title_4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        ui().ShowUI(UIId::Pop, std::any(PopInfo{c.state, "Hello", 25, {}, {}, {}}));
        Frames();
        ASSERT_TRUE(ui().CheckUIOpen(UIId::Pop));
        for (const auto& name : c.visible) EXPECT_TRUE(pop()->GetChild(name)->visible()) << name;
        for (const auto& name : c.hidden) EXPECT_FALSE(pop()->GetChild(name)->visible()) << name;
        // The amount is written for each kind, even those that keep the diamond text hidden.
        EXPECT_EQ(Shown("txt_diamond"), "25");
        // All cases share one window, so it is closed and given a frame before the next case; the
        // visibility checks then cover a switch from one kind to another.
        ui().HideUI(UIId::Pop);
        Frames();
    }
}

// The badge and the title strip say what happened, and a success closes with "OK".
TEST_F(PopUITest, BadgeAndTitleStripSayWhatHappened) {
    struct Case {
        PopState state;
        const char* key;
        const char* head;
        const char* mark;  // empty: the reward's star instead
        const char* closeTitle;
    };
    // For tips and confirmations the message key decides the look, not the state alone: three tips
    // give done, warning and cancelled. A null closeTitle means the close button's text is not
    // checked.
    const Case cases[] = {
        {PopState::tip, "09_common_pop05", "09_common_head_done", "\u2713", "09_common_ok"},
        {PopState::tip, "09_common_pop06", "09_common_head_warning", "!", "09_common_back"},
        {PopState::tip, "UserCancelled", "09_common_head_cancelled", "\u2715", "09_common_back"},
        {PopState::confirm, "09_common_pop02", "09_common_head_question", "?", nullptr},
        {PopState::confirm, "09_common_pop03", "09_common_head_warning", "!", nullptr},
        {PopState::reward, "", "09_common_head_reward", "", "09_common_ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        if (c.state == PopState::confirm)
            ui().ShowConfirm(c.key, [](const std::any&) {});
        else if (c.state == PopState::tip)
            ui().ShowTip(c.key);
        else
            ui().ShowUI(UIId::Pop, std::any(PopInfo{c.state, "Hello", 25, {}, {}, {}}));
        Frames();
        EXPECT_TRUE(pop()->touchable());
        EXPECT_EQ(Shown("txt_head"), Local(c.head));
        EXPECT_FALSE(Shown("txt_head").empty());
        // Tests the first character: "" begins with the terminating zero, so the mark must be
        // hidden, while "!" must be visible.
        EXPECT_EQ(pop()->GetChild("badge_mark")->visible(), *c.mark != 0);
        if (*c.mark) {
            EXPECT_EQ(Shown("badge_mark"), c.mark);
        }
        if (c.closeTitle) {
            EXPECT_EQ(pop()->GetButton("btn_close")->title(), Local(c.closeTitle));
        }
        ui().HideUI(UIId::Pop);
        Frames();
    }
}

// The message keeps to the space between the title strip and what is below it (the diamonds,
// the buttons), so a three-line message in any language crowds neither.
TEST_F(PopUITest, TheMessageKeepsBetweenTheTitleStripAndWhatIsBelow) {
    // The wait kind is left out because it shows its text in title_4 and hides "title", the node
    // measured here.
    const PopState states[] = {PopState::confirm, PopState::tip, PopState::reward,
                               PopState::rewardTip, PopState::likeTip};
    for (PopState state : states) {
        SCOPED_TRACE(static_cast<int>(state));
        ui().ShowUI(UIId::Pop, std::any(PopInfo{state, "Hello", 25, {}, {}, {}}));
        Frames();
        const gui::Node* message = pop()->GetChild("title");
        const gui::Node* band = pop()->GetChild("card_band");
        // y grows downwards, so the strip's lower edge is y + height: a strip at 100 with height
        // 40 lets the message start at 140 or below.
        EXPECT_GE(message->y(), band->y() + band->height());
        for (const char* below : {"diamond_bar", "btn_yes", "btn_no", "btn_close"}) {
            const gui::Node* node = pop()->GetChild(below);
            // What this kind hides takes no room, so only visible nodes limit the message.
            if (node->visible()) {
                EXPECT_LE(message->y() + message->height(), node->y()) << below;
            }
        }
        ui().HideUI(UIId::Pop);
        Frames();
    }
}

TEST_F(PopUITest, ConfirmationAnswers) {
    struct Case {
        const char* button;
        bool passesParam;
    };
    for (const Case c : {Case{"btn_yes", true}, Case{"btn_no", false}}) {
        SCOPED_TRACE(c.button);
        // A list instead of a single value, so that a callback run twice would show up in the
        // size.
        std::vector<std::any> got;
        ui().ShowConfirm(
            "Really?", [&](const std::any& d) { got.push_back(d); }, std::any(7));
        Frames();
        EXPECT_EQ(Shown("title"), Local("Really?"));
        EXPECT_EQ(pop()->GetButton("btn_yes")->title(), Local("09_common_yes"));
        EXPECT_EQ(pop()->GetButton("btn_no")->title(), Local("09_common_no"));
        Click(c.button);
        ASSERT_EQ(got.size(), 1u);  // at once, before the window hides
        // Both answers call back. Yes passes the caller's parameter and No an empty std::any, so
        // has_value() is what tells them apart.
        EXPECT_EQ(got[0].has_value(), c.passesParam);
        if (c.passesParam) {
            EXPECT_EQ(std::any_cast<int>(got[0]), 7);
        }
        Frames();
        EXPECT_FALSE(ui().CheckUIOpen(UIId::Pop));
    }
}

TEST_F(PopUITest, CloseButtonOfAConfirmationAlsoPassesTheParameter) {
    std::any got;
    pop()->confirmClick();  // not shown: closing it is harmless
    ui().ShowConfirm(
        "Really?", [&](const std::any& d) { got = d; }, std::any(3));
    Frames();
    // Fired directly because a confirmation hides btn_close, and Click() would stop at its
    // visibility check.
    pop()->GetButton("btn_close")->FireClick();
    EXPECT_EQ(std::any_cast<int>(got), 3);
}

TEST_F(PopUITest, TipWithACallbackPassesABoxedTrue) {
    std::any got;
    ui().ShowTip("Done", 0, [&](const std::any& d) { got = d; });
    Frames();
    EXPECT_EQ(pop()->GetButton("btn_close")->title(), Local("09_common_back"));
    Click("btn_close");
    // any_cast throws unless the value is exactly a bool, so an empty answer or another type fails
    // the test too.
    EXPECT_TRUE(std::any_cast<bool>(got));
}

TEST_F(PopUITest, TimedMessageClosesItselfAndAnswersNull) {
    int calls = 0;
    // Starts non-empty, so finding it empty at the end proves that the callback overwrote it. The
    // parameter 5 given below must not come back: running out of time is not an answer.
    std::any got = std::any(1);
    ui().ShowUI(UIId::Pop, std::any(PopInfo{PopState::wait,
                                            "Saved",
                                            0,
                                            std::any(5),
                                            [&](const std::any& d) {
                                                ++calls;
                                                got = d;
                                            },
                                            {}}));
    Frames();
    EXPECT_EQ(Shown("title_4"), Local("Saved"));
    EXPECT_FALSE(pop()->touchable());  // a toast: taps reach the screen below
    EXPECT_FALSE(pop()->playOver);
    Frames(60 * 5);
    EXPECT_TRUE(pop()->playOver);
    EXPECT_FALSE(ui().CheckUIOpen(UIId::Pop));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(got.has_value());
}

// A tap through the timed message that raises a tip gets it: the message gives way.
TEST_F(PopUITest, ATipRaisedOverTheTimedMessageReplacesIt) {
    ui().ShowTip2("Saved");
    Frames();
    ASSERT_TRUE(pop()->showingToast());
    ui().ShowTip("09_common_pop08");
    // Both use the same window, so the timed message has to go before the tip can appear; a few
    // frames leave room for that.
    Frames(3);
    ASSERT_TRUE(ui().CheckUIOpen(UIId::Pop));
    EXPECT_FALSE(pop()->showingToast());
    EXPECT_EQ(Shown("title"), Local("09_common_pop08"));
    EXPECT_TRUE(pop()->GetButton("btn_close")->visible());
}

TEST_F(PopUITest, TipRaisedFromAConfirmationShowsAfterItHid) {
    // The callback runs inside the click, while the confirmation is still open, so the manager
    // must keep this request until the window has hidden instead of dropping it.
    ui().ShowConfirm("Buy?", [&](const std::any&) { ui().ShowTip("Thanks"); });
    Frames();
    Click("btn_yes");
    Frames();  // hides the confirmation, then shows the tip
    ASSERT_TRUE(ui().CheckUIOpen(UIId::Pop));
    EXPECT_EQ(Shown("title"), Local("Thanks"));
    EXPECT_TRUE(pop()->GetChild("btn_close")->visible());
    EXPECT_FALSE(pop()->GetChild("btn_yes")->visible());
}

TEST_F(PopUITest, BackKeyClosesThePopUpWithoutAnswering) {
    // A screen below the pop-up shows that one back key closes only the topmost window: Main stays
    // open and never gets OnHideEnd. The null toast at the end shows that the key was not also
    // taken as a first press to quit.
    TestWindow* main = Register(UIId::Main, UIType::Normal, "NormalA");
    ui().ShowUI(UIId::Main);
    bool called = false;
    ui().ShowConfirm("Really?", [&](const std::any&) { called = true; });
    Frames();
    BackKey();
    EXPECT_FALSE(ui().CheckUIOpen(UIId::Pop));
    EXPECT_TRUE(ui().CheckUIOpen(UIId::Main));
    EXPECT_FALSE(called);
    EXPECT_EQ(main->Count("OnHideEnd"), 0);
    EXPECT_EQ(UIToast::Current(), nullptr);
}

TEST_F(PopUITest, TimedMessageClosedEarlyLeavesTheNextPopUpAlone) {
    ui().ShowTip2("Saved");
    Frames();
    // Closes the message before its time is up. Whatever timing it had left must not close or
    // answer the confirmation that reuses the window.
    BackKey();
    bool answered = false;
    ui().ShowConfirm("Next?", [&](const std::any&) { answered = true; });
    Frames(60 * 5);  // longer than the timed message would have run
    EXPECT_TRUE(ui().CheckUIOpen(UIId::Pop));
    EXPECT_EQ(Shown("title"), Local("Next?"));
    EXPECT_FALSE(answered);
}

TEST_F(PopUITest, BackKeyOnAScreenReturnsToTheOneBelow) {
    Register(UIId::Main, UIType::Normal, "NormalA");
    Register(UIId::Game, UIType::Normal, "NormalB");
    ui().ShowUI(UIId::Main);
    Frames();
    ui().ShowUI(UIId::Game);
    Frames(2);
    // Showing a second Normal window hides the first, so the back key below has to bring Main back
    // as well as close Game.
    ASSERT_FALSE(ui().CheckUIOpen(UIId::Main));
    BackKey();
    EXPECT_FALSE(ui().CheckUIOpen(UIId::Game));
    EXPECT_TRUE(ui().CheckUIOpen(UIId::Main));
}

TEST_F(PopUITest, BackKeyOnTheMainScreenWarnsThenQuitsWithinTheExitTime) {
    Register(UIId::Main, UIType::Normal, "NormalA");
    ui().ShowUI(UIId::Main);
    Frames();
    BackKey();
    // Fatal, because the next line dereferences the toast.
    ASSERT_NE(UIToast::Current(), nullptr);
    EXPECT_EQ(UIToast::Current()->message(), Local("Exit_Game_tip"));
    EXPECT_FALSE(engine::Device::quitRequested());

    // A delta of 1 lets a few frames stand for several seconds, so the exit window and the toast
    // both run out without hundreds of frames.
    SetFrameDelta(1.0f);
    Frames(3);  // the exit window has passed
    EXPECT_FALSE(ui().touchExit);
    EXPECT_EQ(UIToast::Current(), nullptr);  // faded out
    BackKey();
    // A press after the window has passed counts as a first press again: it warns anew and does
    // not quit.
    EXPECT_FALSE(engine::Device::quitRequested());
    EXPECT_NE(UIToast::Current(), nullptr);

    // The delta is still 1 here, so the exit window has to outlast the frames run between the two
    // presses.
    Frames();  // still inside the new exit window
    BackKey();
    EXPECT_TRUE(engine::Device::quitRequested());
}

}  // namespace
}  // namespace uitest
