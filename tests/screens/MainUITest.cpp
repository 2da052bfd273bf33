// The main screen on the real frame loop: its first-visit guide, the lock faces of levels and
// tabs, and the taps that open the game, unlock levels and open tabs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "MainWorld.h"
#include "core/QLocalization.h"
#include "data/CompBag.h"
#include "data/CompGuide.h"
#include "data/CompLevel.h"
#include "data/LocalData.h"
#include "data/NetUtils.h"
#include "gui/Button.h"
#include "gui/List.h"
#include "screens/BtnSetting.h"
#include "screens/GuideSpotlight.h"
#include "tables/DataCache.h"
#include "tables/GameCfg.h"

namespace screenstest {
namespace {

std::string Local(const std::string& key) {
    return QCore::QLocalization::I().Local(key);
}

int Page(LevelItem* item) {
    return item->itemCtr->selectedIndex();
}

// Every normal level of tab 1 cleared: tab 2 may then be opened.
void ClearTabOne() {
    auto& levels = LocalData::GetComp<CompLevel>();
    for (const auto* l : Table::DataCache::GetTableDataList<Table::TableLevel>(
             [](const Table::TableLevel& r) { return r.Level == 1 && r.Type == 1; }))
        levels.levelList.push_back({l->ID, LevelStatus::Clear1});
}

using MainUITest = MainWorld;

TEST_F(MainUITest, NewPlayerGetsTheGuideAndFiftyDiamondsOnce) {
    ASSERT_EQ(Diamonds(), 0);
    OpenMain();
    EXPECT_TRUE(main()->guideBg->visible());
    // Its shade is one layer with the card's rounded hole, under the ring.
    auto* spot = dynamic_cast<GuideSpotlight*>(main()->guideBg->GetChild("spotlight"));
    ASSERT_NE(spot, nullptr);
    EXPECT_FALSE(main()->guideBg->GetChild("shade")->visible());
    EXPECT_EQ(spot->hole(), glm::vec4(30, 342, 226, 252));
    EXPECT_EQ(spot->holeRadius(), 36);
    EXPECT_EQ(Diamonds(), 50);
    EXPECT_EQ(main()->diamondValue->text(), "50");
    EXPECT_TRUE(Level(0)->lighrLoader->visible());
    EXPECT_EQ(LocalData::GetComp<CompGuide>().NextStep, GuideType::GameStep);

    // The shop opens over the screen and closes again: the screen is shown anew.
    main()->ShopClick();
    Frames(40);
    ASSERT_TRUE(UIManager::I().CheckUIOpen(UIId::ShopUI));
    UIManager::I().HideUI(UIId::ShopUI);
    Frames(40);
    main()->RefreshLevelStatus();
    EXPECT_EQ(Diamonds(), 50);
}

TEST_F(MainUITest, LevelsAndTabsShowTheirLockStates) {
    OpenMain();
    EXPECT_EQ(main()->title->text(), Local("01_main_title01"));
    EXPECT_EQ(main()->maxTabIndex, 15);
    // The real tabs, the one for tabs to come, then the player's own pictures.
    ASSERT_EQ(main()->tabList->numItems(), 17);
    EXPECT_EQ(Tab(0)->tabTitle(), "A");
    EXPECT_EQ(Tab(0)->selectedTitle(), "a");
    for (int i = 1; i < 16; ++i) EXPECT_EQ(Tab(i)->tabTitle(), "L") << i;
    // The item after the last tab reads as a note, not as a locked tab.
    const int note = main()->maxTabIndex;
    EXPECT_EQ(Tab(note)->GetController("face")->selectedPage(), "soon");
    EXPECT_EQ(Tab(note - 1)->GetController("face")->selectedPage(), "locked");
    EXPECT_FALSE(Tab(1)->flashing());
    EXPECT_EQ(main()->tabList->selectedIndex(), 0);

    ASSERT_EQ(main()->levelList->numItems(), static_cast<int>(main()->curLevels.size()));
    for (int i = 0; i < main()->levelList->numItems(); ++i) {
        LevelItem* item = Level(i);
        const Table::TableLevel& l = *item->curInfo;
        EXPECT_EQ(l.Level, 1);
        const int expected = l.Quantity == 0 ? static_cast<int>(LevelStatus::UnClear) : l.Type - 1;
        EXPECT_EQ(Page(item), expected) << l.ID;
        EXPECT_EQ(item->n6->visible(), expected < 3) << l.ID;
        // Sparkles only where a tap opens something: a level to play or to buy open.
        const bool openable = expected == static_cast<int>(LevelStatus::UnClear) ||
                              expected == static_cast<int>(LevelStatus::DefaultDiamond) ||
                              expected == static_cast<int>(LevelStatus::DefaultVideo);
        EXPECT_EQ(item->n15->visible(), openable) << l.ID;
        EXPECT_EQ(item->n16->visible(), openable) << l.ID;
        EXPECT_EQ(item->bgIcon->url(), "data" + l.Address);
        EXPECT_NE(item->bgIcon->picture(), nullptr) << l.Address;
        if (l.Type == 2) {
            EXPECT_EQ(item->diamondValue->text(), std::to_string(l.Quantity));
        }
    }
}

TEST_F(MainUITest, TheTabRowScrollsWhenTheTabsDoNotFit) {
    // The player last looked at tab 11: the screen opens with that tab scrolled into view.
    auto& levels = LocalData::GetComp<CompLevel>();
    levels.curTabId = 11;
    levels.UpdateSelectIndex(10);
    OpenMain();
    gui::List* tabs = main()->tabList;
    ASSERT_GT(tabs->maxScroll(), 0);
    auto visible = [&](int i) {
        const float x = Tab(i)->x();
        return x >= -0.5f && x + Tab(i)->width() <= tabs->width() + 0.5f;
    };
    EXPECT_EQ(main()->selectTabId, 11);
    EXPECT_EQ(main()->tabName->text(), Local("tab_name_11"));  // the listed tab's theme
    EXPECT_TRUE(visible(10));
    EXPECT_FALSE(visible(0));

    // A drag to the right along the row brings the first tabs back; a tap on one lists it.
    const glm::vec2 row = tabs->LocalToGlobal({tabs->width() / 2, tabs->height() / 2});
    engine().Drag({row.x - 250, 1334 - row.y}, {row.x + 350, 1334 - row.y}, 12);
    Frames(60);
    EXPECT_FLOAT_EQ(tabs->scrollPos(), 0);
    EXPECT_TRUE(visible(0));
    EXPECT_FALSE(visible(10));
    TapTab(0);
    EXPECT_EQ(main()->selectTabId, 1);
    EXPECT_EQ(main()->tabName->text(), Local("tab_name_1"));
}

TEST_F(MainUITest, TappingTheOpeningLevelOpensTheGameWithItsRecord) {
    OpenMain();
    TapLevel(0);
    ASSERT_EQ(game->shown.size(), 1u);
    const auto* record = std::any_cast<Table::TableLevel>(&game->shown[0]);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->ID, Level(0)->curInfo->ID);
    EXPECT_FALSE(main()->guideBg->visible());
    EXPECT_FALSE(UIManager::I().CheckUIOpen(UIId::Main));
}

TEST_F(MainUITest, ReturningFromTheGameShowsTheClearedLevel) {
    OpenMain();
    const int id = Level(0)->curInfo->ID;
    TapLevel(0);
    NetUtils::ClearGameLevel(id, 12);
    Frames(2);
    UIManager::I().UIBack();
    Frames(40);
    ASSERT_TRUE(UIManager::I().CheckUIOpen(UIId::Main));
    EXPECT_EQ(Page(Level(0)), static_cast<int>(LevelStatus::Clear1));
    EXPECT_FALSE(Level(0)->n6->displayed());  // the cleared page shows no lock
}

TEST_F(MainUITest, RefusedTabTapsKeepTheListedTab) {
    OpenMain();
    main()->tabList->SetScrollPos(main()->tabList->maxScroll());
    Frames(2);
    TapTab(main()->maxTabIndex);  // the tabs still to come, at the end of the row
    EXPECT_EQ(PopText(), Local("09_common_pop09"));
    EXPECT_EQ(main()->tabList->selectedIndex(), 0);
    EXPECT_EQ(main()->selectTabId, 1);
    Frames(180);  // the timed message closes itself
    EXPECT_FALSE(PopShown());

    main()->tabList->SetScrollPos(0);
    Frames(2);
    TapTab(1);  // tab 1 is not cleared yet
    EXPECT_EQ(PopText(), Local("09_common_pop08"));
    EXPECT_EQ(main()->tabList->selectedIndex(), 0);
    EXPECT_EQ(main()->selectTabId, 1);
}

TEST_F(MainUITest, DiamondLevelUnlocksInPlaceForItsPrice) {
    OpenMain();
    int index = -1;
    for (int i = 0; i < main()->levelList->numItems(); ++i)
        if (Level(i)->curInfo->Type == 2 && index < 0)
            index = i;
    ASSERT_GE(index, 0);
    LevelItem* item = Level(index);
    const int price = item->curInfo->Quantity;
    LocalData::GetUser("").addDiamond(price);  // 50 welcome diamonds + the price
    Frames(2);

    TapLevel(index);
    EXPECT_EQ(PopText(), QCore::QLocalization::I().Local("09_common_pop01", price));
    Answer(false);
    EXPECT_EQ(PopText(), Local("09_common_pop06"));
    Answer(true);  // the tip's only button closes it

    TapLevel(index);
    Answer(true);
    EXPECT_EQ(PopText(), Local("09_common_pop05"));
    EXPECT_EQ(Level(index), item);  // animated in place, not rebuilt
    EXPECT_EQ(Page(item), static_cast<int>(LevelStatus::UnClear));
    EXPECT_EQ(Diamonds(), 50);
    EXPECT_EQ(main()->diamondValue->text(), "50");
    Frames(60);
    EXPECT_FALSE(item->n7->visible());
}

TEST_F(MainUITest, NextTabOpensByVideoOnceTheTabIsCleared) {
    ClearTabOne();
    LocalData::GetComp<CompBag>().items.push_back({1, Table::GoodsType::NoAd, 1, {}});
    OpenMain();
    EXPECT_TRUE(Tab(1)->flashing());

    TapTab(1);
    EXPECT_EQ(main()->selectTabId, 2);  // its levels show under the offer
    EXPECT_EQ(PopText(), Local("09_common_pop04"));
    Answer(false);
    EXPECT_EQ(main()->selectTabId, 1);

    TapTab(1);
    Answer(true);  // the video is granted at once to a player without ads
    Frames(10);
    EXPECT_EQ(LocalData::GetComp<CompLevel>().curTabId, 2);
    EXPECT_EQ(main()->selectTabId, 2);
    EXPECT_EQ(Tab(1)->tabTitle(), "B");
    EXPECT_FALSE(Tab(1)->flashing());
    EXPECT_EQ(PopText(), Local("09_common_pop05"));
}

TEST_F(MainUITest, VideoLevelOpensAfterAWatchedVideo) {
    LocalData::GetComp<CompBag>().items.push_back({1, Table::GoodsType::NoAd, 1, {}});
    OpenMain();
    int index = -1;
    for (int i = 0; i < main()->levelList->numItems() && index < 0; ++i)
        if (Level(i)->curInfo->Type == 3)
            index = i;
    ASSERT_GE(index, 0);
    const int id = Level(index)->curInfo->ID;

    TapLevel(index);
    EXPECT_EQ(PopText(), Local("09_common_pop02"));
    Answer(false);
    EXPECT_EQ(PopText(), Local("09_common_pop06"));
    Answer(true);
    EXPECT_TRUE(game->shown.empty());

    TapLevel(index);
    Answer(true);  // granted at once to a player without ads
    EXPECT_EQ(PopText(), Local("09_common_pop05"));
    EXPECT_TRUE(LocalData::GetComp<CompLevel>().CheckLevelOpen(*Level(index)->curInfo));
    Answer(true);
    TapLevel(index);
    ASSERT_EQ(game->shown.size(), 1u);
    EXPECT_EQ(std::any_cast<Table::TableLevel>(game->shown[0]).ID, id);
}

// The lock images show on the locked faces only. An open level hides them itself; a cleared
// face leaves them to its page, also when a pooled item is rendered again in another state.
TEST_F(MainUITest, LockImagesShowOnLockedFacesOnly) {
    OpenMain();
    LevelItem* item = Level(1);
    ASSERT_NE(item, nullptr);
    const Table::TableLevel& level = *item->curInfo;
    auto drawn = [](gui::Node* n) { return n->visible() && n->displayed(); };
    for (LevelStatus state :
         {LevelStatus::Default, LevelStatus::Clear1, LevelStatus::DefaultDiamond,
          LevelStatus::Clear3, LevelStatus::UnClear, LevelStatus::Clear2,
          LevelStatus::DefaultVideo}) {
        const LevelInfo info{level.ID, state};
        item->SetDefalutValue(1, level, &info);
        const bool locked = state < LevelStatus::UnClear;
        EXPECT_EQ(Page(item), static_cast<int>(state));
        for (gui::Node* lock : {item->n6, item->n7}) {
            EXPECT_EQ(drawn(lock), locked) << static_cast<int>(state);
            EXPECT_EQ(lock->visible(), state != LevelStatus::UnClear) << static_cast<int>(state);
        }
    }
}

// Each dialog the screen opens itself waits for the screen's play-out and opens over the
// played-out screen; when it closes, the window manager plays the screen in again.
TEST_F(MainUITest, DialogsOpenAfterThePlayOutAndTheScreenPlaysInWhenTheyClose) {
    AddStandIn(UIId::LanguagePop, UIType::Pop);
    OpenMain();
    auto* setting = dynamic_cast<gui::Component*>(main()->GetChild("btn_setting"));
    ASSERT_NE(setting, nullptr);
    ASSERT_EQ(setting, main()->btnSetting);
    const std::vector<std::pair<UIId, std::function<void()>>> ways = {
        {UIId::ShopUI,
         [&] { static_cast<gui::Button*>(setting->GetChild("btn_shop"))->FireClick(); }},
        {UIId::LanguagePop,
         [&] { static_cast<gui::Button*>(setting->GetChild("btn_language"))->FireClick(); }},
        {UIId::ShopUI, [this] { main()->ShopClick(); }},  // the diamond counter
    };
    for (const auto& [id, press] : ways) {
        SCOPED_TRACE(ToString(id));
        press();
        Frames(2);
        EXPECT_FALSE(UIManager::I().CheckUIOpen(id));  // the play-out runs first
        Frames(40);
        EXPECT_TRUE(UIManager::I().CheckUIOpen(id));
        EXPECT_TRUE(UIManager::I().CheckUIOpen(UIId::Main));
        EXPECT_EQ(main()->levelList->alpha(), 0.0f);
        EXPECT_EQ(main()->title->alpha(), 0.0f);
        UIManager::I().HideUI(id);
        Frames(2);
        EXPECT_LT(main()->levelList->alpha(), 1.0f);
        Frames(40);
        EXPECT_EQ(main()->levelList->alpha(), 1.0f);
        EXPECT_EQ(main()->title->alpha(), 1.0f);
    }
}

// The game screen takes the main screen's place: it opens once the screen has played out.
TEST_F(MainUITest, TheGameScreenOpensAfterThePlayOut) {
    OpenMain();
    main()->ShowUI(UIId::Game, {}, {});
    Frames(2);
    EXPECT_FALSE(UIManager::I().CheckUIOpen(UIId::Game));
    Frames(40);
    EXPECT_TRUE(UIManager::I().CheckUIOpen(UIId::Game));
}

// With the month card switched on, a player registered long enough ago is offered it when the
// main screen shows, over the played-out screen: the manager's play-in of the showing screen
// must not take the play-out's callback away.
TEST_F(MainUITest, TheMonthCardOfferOpensWhenTheSwitchIsOn) {
    StandIn* monthCard = AddStandIn(UIId::MonthCardUI, UIType::Pop);
    Table::GameCfg::IS_MONTH_CARD = true;
    const std::int64_t day = 864000000000;  // ticks
    LocalData::GetUser("").Info.RegisterTime =
        QCore::DateTime::Now().AddTicks(-(Table::GameCfg::MONTH_EFFECT_DAYS + 1) * day);
    OpenMain();
    Frames(40);
    Table::GameCfg::IS_MONTH_CARD = false;
    EXPECT_TRUE(UIManager::I().CheckUIOpen(UIId::MonthCardUI));
    EXPECT_EQ(monthCard->shown.size(), 1u);
    EXPECT_TRUE(UIManager::I().CheckUIOpen(UIId::Main));
    EXPECT_EQ(main()->levelList->alpha(), 0.0f);
    UIManager::I().HideUI(UIId::MonthCardUI);
    Frames(40);
    EXPECT_EQ(main()->levelList->alpha(), 1.0f);
}

// Wheel notches over the level list bring its second row to the top and stop at the list's end;
// a notch back goes back by one step.
TEST_F(MainUITest, TheWheelScrollsTheLevelListToARow) {
    OpenMain();
    gui::List* list = main()->levelList;
    const glm::vec2 over = list->LocalToGlobal({list->width() / 2, list->height() / 2});
    auto turn = [&](float notches) {
        engine::Input::InjectWheel({over.x, 1334 - over.y}, {0, notches});
        Frames(60);
        EXPECT_FALSE(list->scrolling());
    };
    const float pitch = Level(3)->y() - Level(0)->y();  // one row of three
    ASSERT_GT(list->maxScroll(), 2 * gui::List::kWheelStep);
    turn(-3);
    EXPECT_FLOAT_EQ(list->scrollPos(), list->maxScroll());
    // Levels 4 to 6 are the first row whose top is in view.
    const float top = list->LocalToGlobal({0, 0}).y;
    EXPECT_LT(Level(0)->LocalToGlobal({0, 0}).y, top);
    EXPECT_GE(Level(3)->LocalToGlobal({0, 0}).y, top);
    EXPECT_LT(Level(3)->LocalToGlobal({0, 0}).y, top + pitch);
    turn(1);
    EXPECT_FLOAT_EQ(list->scrollPos(), list->maxScroll() - gui::List::kWheelStep);
    turn(-1);
    EXPECT_FLOAT_EQ(list->scrollPos(), list->maxScroll());
}

// The guide stays on its card as the list scrolls, in the very frame the card moves: the ring
// and the hand go with it and fade as it fades past the list's edge; the shade stays, its hole
// on the card where the list shows it, and closed once the card has faded.
TEST_F(MainUITest, TheGuideGoesWithItsCardWhenTheListScrolls) {
    OpenMain();
    gui::List* list = main()->levelList;
    gui::Node* guide = main()->guideBg;
    auto* spot = dynamic_cast<GuideSpotlight*>(guide->GetChild("spotlight"));
    ASSERT_NE(spot, nullptr);
    const gui::Node* card = Level(0);
    auto at = [](const gui::Node* n) { return n->LocalToGlobal({0, 0}); };
    const glm::vec2 cardAt = at(card), spotAt = at(spot);
    const glm::vec4 hole = spot->hole();
    const float viewTop = at(list).y - spotAt.y;
    struct Rider {
        const gui::Node* node;
        glm::vec2 fromCard;
    };
    std::vector<Rider> riders;
    for (const char* name : {"hole_ring", "hand_shadow"}) {  // the hand itself points to and fro
        const gui::Node* node = guide->GetChild(name);
        riders.push_back({node, at(node) - cardAt});
    }
    bool fading = false, faded = false;
    const glm::vec2 over = list->LocalToGlobal({list->width() / 2, list->height() / 2});
    auto turn = [&](float notches) {
        engine::Input::InjectWheel({over.x, 1334 - over.y}, {0, notches});
        for (int frame = 0; frame < 60; ++frame) {
            Frames(1);
            const float moved = at(card).y - cardAt.y;
            const float alpha = list->ChildAlpha(*card);
            for (const Rider& r : riders) {
                EXPECT_LT(glm::distance(at(r.node) - at(card), r.fromCard), 0.01f) << frame;
                EXPECT_FLOAT_EQ(r.node->alpha(), alpha) << frame;
            }
            EXPECT_EQ(at(spot), spotAt) << frame;
            if (alpha == 0) {
                EXPECT_EQ(spot->hole().z, 0) << frame;
            } else {
                EXPECT_NEAR(spot->hole().y, std::max(hole.y + moved, viewTop), 0.01f) << frame;
                EXPECT_NEAR(spot->hole().y + spot->hole().w, hole.y + hole.w + moved, 0.01f)
                    << frame;
            }
            fading |= alpha > 0 && alpha < 1;
            faded |= alpha == 0;
        }
    };
    turn(-1);
    EXPECT_TRUE(fading);
    EXPECT_TRUE(faded);
    turn(1);
    EXPECT_EQ(spot->hole(), hole);
    EXPECT_FLOAT_EQ(guide->GetChild("hole_ring")->alpha(), 1);
}

// The guide's shade and the common pop-up's shade follow the screen's size, so on a screen taller
// than the layout (a phone's) they reach its bottom as every other window's shade does.
TEST_F(MainUITest, TheShadesFollowTheScreensSize) {
    OpenMain();
    EXPECT_TRUE(main()->guideBg->GetChild("spotlight")->fullScreen());
    TapLevel(1);  // locked: a tip
    UIWindow* pop = UIManager::I().GetShownUI(UIId::Pop);
    ASSERT_NE(pop, nullptr);
    EXPECT_TRUE(pop->GetChild("shade")->fullScreen());
}

}  // namespace
}  // namespace screenstest
