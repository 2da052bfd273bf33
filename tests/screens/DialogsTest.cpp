// The month card offer, the rating prompt and the language choice with their shipped layouts.
#include <gtest/gtest.h>

#include <chrono>

#include "ShopWorld.h"
#include "core/QEventMgr.h"
#include "core/QLocalization.h"
#include "data/CompLike.h"
#include "data/LocalData.h"
#include "gui/Button.h"
#include "gui/List.h"
#include "screens/LanguageUI.h"
#include "screens/ShopUI.h"
#include "sdk/SDKEvent.h"
#include "tables/DataCache.h"
#include "tables/GoodsType.h"

namespace shoptest {
namespace {

// Opens the shipped windows by id in the shop world, taps their buttons, runs frames and then
// checks the effects. Texts are compared with what the localization gives for the same key, and
// purchases, reports and diamonds with the store, the analytics and the player's data. The base
// holds the lookups the three window suites share. A window must have been shown before its texts
// or buttons are read, since the lookups use the window without checking for null.
class DialogWorld : public ShopWorld {
  protected:
    UIWindow* Win(UIId id) { return ui().GetUI(id); }
    std::string Text(UIId id, const std::string& child) { return Win(id)->GetChild(child)->text(); }
    static int Diamonds() { return LocalData::GetUser("").Info.DiamondValue; }
};

// The empty subclasses give each window its own suite name over the same helpers.
class MonthCardUITest : public DialogWorld {};
class LikeUITest : public DialogWorld {};
class LanguageUITest : public DialogWorld {};

TEST_F(MonthCardUITest, MonthCardOfferDescribesTheCardAndBuysItWhileStayingOpen) {
    ConnectStore();
    // The card is found by its type, so the expected text and store id follow the goods table
    // instead of being fixed here.
    const auto* card = Table::DataCache::GetTableData<Table::TableGoods>(
        [](const Table::TableGoods& g) { return g.GoodsType == int(Table::GoodsType::MonthCard); });
    ASSERT_NE(card, nullptr);
    // Shown twice on purpose: a click handler added again at each showing would make the later tap
    // buy more than once.
    for (int showing = 0; showing < 2; ++showing) {
        Open(UIId::MonthCardUI);
        EXPECT_EQ(Text(UIId::MonthCardUI, "title"), Local("03_shop_item01"));
        EXPECT_EQ(Text(UIId::MonthCardUI, "txt_mid"), Local("03_shop_item02"));
        EXPECT_EQ(
            Text(UIId::MonthCardUI, "txt_info"),
            QCore::QLocalization::I().Local("03_shop_item03", card->EffectValue, card->Quantity));
        EXPECT_EQ(Win(UIId::MonthCardUI)->GetButton("btn_buy")->title(), Local("03_shop_item04"));
        ui().HideUI(UIId::MonthCardUI);
        Frames(2);
    }
    // Counted before the third opening below: two showings, two reports.
    EXPECT_EQ(analytics->Events("month_card_show").size(), 2u);
    Open(UIId::MonthCardUI);
    Tap(Win(UIId::MonthCardUI)->GetButton("btn_buy"));
    // One purchase per tap, however often the offer was shown.
    EXPECT_EQ(store->purchases, std::vector<std::string>{card->GooglePlayId});
    EXPECT_TRUE(ui().CheckUIOpen(UIId::MonthCardUI));
    Tap(Win(UIId::MonthCardUI)->GetButton("btn_close"));
    Frames();
    EXPECT_FALSE(ui().CheckUIOpen(UIId::MonthCardUI));
}

TEST_F(LikeUITest, RatingPromptShowsTheRewardAndFadesItsFrontIn) {
    ui().ShowUI(UIId::Like);
    Frames();
    // Two readings prove a fade rather than a jump: below half at first, full after 60 more
    // frames.
    EXPECT_LT(Win(UIId::Like)->GetChild("front")->alpha(), 0.5f);
    Frames(60);
    EXPECT_FLOAT_EQ(Win(UIId::Like)->GetChild("front")->alpha(), 1.0f);
    EXPECT_EQ(Text(UIId::Like, "txt_diamond"),
              std::to_string(LocalData::GetComp<CompLike>().LikeDiamondCount));
    EXPECT_EQ(Text(UIId::Like, "txt_dlike"), Local("txt_rating"));
}

TEST_F(LikeUITest, CloseAndDislikePlayTheClosingAnimationBeforeThePromptHides) {
    for (const char* button : {"btn_close", "btn_dislike"}) {
        SCOPED_TRACE(button);
        Open(UIId::Like);
        Tap(Win(UIId::Like)->GetButton(button));
        // Three frames after the tap the prompt must still be there, and 30 more must be enough to
        // hide it. The second pass also shows that it can be opened again after closing this way.
        Frames(3);
        EXPECT_TRUE(ui().CheckUIOpen(UIId::Like));
        Frames(30);
        EXPECT_FALSE(ui().CheckUIOpen(UIId::Like));
    }
}

TEST_F(LikeUITest, ReturningAfterRatingPaysThenTheThankYouTipClosesThePrompt) {
    Open(UIId::Like);
    // Read after opening and before the tap, so the difference is exactly what the return pays.
    const int before = Diamonds();
    Tap(Win(UIId::Like)->GetButton("btn_like"));
    // The clock and the resume event tell the same story, 30 seconds away. The quick return below
    // leaves the clock alone and reports 1 second.
    engine().AdvanceClock(std::chrono::seconds(30));
    QCore::QEventMgr::I().dispatchEvent(SDKEvent::OnAppResume, std::any(30.0));
    Frames(2);
    const int reward = LocalData::GetComp<CompLike>().LikeDiamondCount;
    EXPECT_EQ(Diamonds(), before + reward);
    ASSERT_TRUE(ui().CheckUIOpen(UIId::Pop));
    EXPECT_EQ(Text(UIId::Pop, "title"), Local("rating_thanks"));
    EXPECT_EQ(Text(UIId::Pop, "txt_diamond"), std::to_string(reward));
    EXPECT_TRUE(ui().CheckUIOpen(UIId::Like));
    // Fires the click directly instead of by touch. Closing the tip is what closes the prompt,
    // which was still open beneath it.
    Win(UIId::Pop)->GetButton("btn_close")->FireClick();
    Frames(2);
    EXPECT_FALSE(ui().CheckUIOpen(UIId::Like));
}

TEST_F(LikeUITest, AQuickReturnDoesNotCountAndLeavesThePromptOpen) {
    Open(UIId::Like);
    Tap(Win(UIId::Like)->GetButton("btn_like"));
    QCore::QEventMgr::I().dispatchEvent(SDKEvent::OnAppResume, std::any(1.0));
    Frames(2);
    EXPECT_EQ(Text(UIId::Pop, "title"), Local("rating_failed"));
    EXPECT_TRUE(ui().CheckUIOpen(UIId::Like));
    // A return that doesn't count must leave the player free to rate later, so no like is
    // recorded.
    EXPECT_FALSE(LocalData::GetComp<CompLike>().HasLiked);
}

TEST_F(LanguageUITest,
       LanguageChoiceOpensOnTheCurrentLanguageAndRetitlesOpenWindowsWithoutClosing) {
    auto& loc = QCore::QLocalization::I();
    Open(UIId::ShopUI);
    Open(UIId::LanguagePop);
    auto* list = static_cast<gui::List*>(Win(UIId::LanguagePop)->GetChild("list"));
    ASSERT_EQ(list->numItems(), static_cast<int>(loc.LangList.size()));
    // Language ids start at 1 and list rows at 0, so id 8 is row 7.
    EXPECT_EQ(list->selectedIndex(), loc.CurrentLanguageId - 1);
    for (int i = 0; i < list->numItems(); ++i)
        EXPECT_EQ(list->GetChildAt(i)->text(), loc.LangList[i].LanguageName);

    const int german = 8;
    // Stops the test if the languages are reordered, before the tap could choose another one.
    ASSERT_EQ(loc.LangList[german - 1].LanguageName, "Deutsch");
    Tap(list->GetChildAt(german - 1));
    EXPECT_EQ(loc.CurrentLanguageId, german);
    Frames();
    // The expected texts are looked up after the switch, so they are already in the new language.
    EXPECT_EQ(Text(UIId::LanguagePop, "txt_title"), loc.Local("02_setting_language01"));
    EXPECT_EQ(Text(UIId::ShopUI, "txt_title"), loc.Local("03_shop_buy01"));
    // Without this, the two comparisons above would also pass if nothing had been translated.
    EXPECT_NE(loc.Local("02_setting_language01"), "Language");
    EXPECT_TRUE(ui().CheckUIOpen(UIId::LanguagePop));

    ui().HideUI(UIId::LanguagePop);
    Frames(2);
    Open(UIId::LanguagePop);
    // Uses the list pointer from before the window was hidden, so it relies on the window keeping
    // its children between showings.
    EXPECT_EQ(list->selectedIndex(), german - 1);
}

}  // namespace
}  // namespace shoptest
