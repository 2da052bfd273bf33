// The shop with its shipped layout: goods rows, purchases through the store, video goods with
// their countdown, the owned no-ads goods and a language change.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <set>

#include "ShopWorld.h"
#include "core/QEventMgr.h"
#include "core/QLocalization.h"
#include "data/CompBag.h"
#include "data/LocalData.h"
#include "data/NetUtils.h"
#include "gui/List.h"
#include "gui/TypeScale.h"
#include "screens/ShopUI.h"
#include "support/HeadlessEngine.h"
#include "tables/DataCache.h"
#include "tables/GameCfg.h"
#include "tables/GoodsBuy.h"
#include "tables/GoodsType.h"
#include "ui/GameEvent.h"

namespace shoptest {
namespace {

using Table::TableGoods;

// The helpers look the window and its rows up afresh on every call, by ProductId rather than by
// position, so a test can close and reopen the shop without holding on to an old row.
class ShopUITest : public ShopWorld {
  protected:
    ShopUI* shop() { return static_cast<ShopUI*>(ui().GetUI(UIId::ShopUI)); }
    BtnItem* Item(int productId) {
        for (BtnItem* item : shop()->Items())
            if (item->curGoods && item->curGoods->ProductId == productId)
                return item;
        // ADD_FAILURE records the failure but does not end the test, and ASSERT macros cannot be
        // used in a function that returns a value; the caller gets null.
        ADD_FAILURE() << "no item " << productId;
        return nullptr;
    }
    // Scrolls the item into view, then taps it.
    void TapItem(int productId) {
        BtnItem* item = Item(productId);
        auto* list = static_cast<gui::List*>(shop()->GetChild("list"));
        // The tap is a touch at a screen position, so the row has to be in view first. The frame
        // after the scroll lets the list settle before Tap reads the row's centre.
        list->ScrollToView(list->GetChildIndex(item));
        Frames();
        Tap(item);
    }
    static const TableGoods* Goods(int productId) {
        return Table::DataCache::GetTableData<TableGoods>(
            [productId](const TableGoods& g) { return g.ProductId == productId; });
    }
    static int Diamonds() { return LocalData::GetUser("").Info.DiamondValue; }
    // The pop-up's message, empty when it is not shown.
    std::string PopTitle() {
        UIWindow* pop = ui().GetShownUI(UIId::Pop);
        return pop ? pop->GetChild("title")->text() : std::string();
    }

    // These are ProductId values of the shipped goods table: a change of ids there has to be
    // followed here.
    static constexpr int kNoAds = 201, kVideo = 401, kDiamonds300 = 101;
};

// Rows of one kind show their titles at one size in every language.
TEST_F(ShopUITest, RowsOfOneKindShareTheirTitleSize) {
    auto& texts = QCore::QLocalization::I();
    for (int language = 1; language <= 13; ++language) {
        // The language is set while the shop is closed, so the texts are already in it when the
        // window is shown.
        texts.SetLanguage(language);
        Open(UIId::ShopUI);
        // The key tells diamond rows from the others, and the set gathers the distinct font sizes
        // of a kind. Rows fitted at 24, 24 and 22 would leave two entries, and the size check
        // below would fail.
        std::map<bool, std::set<float>> sizes;
        for (BtnItem* item : shop()->Items())
            sizes[item->curGoods->GoodsType == static_cast<int>(Table::GoodsType::Diamond)].insert(
                item->title->fittedFontSize());
        for (const auto& [diamond, kind] : sizes) {
            EXPECT_EQ(kind.size(), 1u) << language << (diamond ? " diamonds" : " others");
            EXPECT_GE(*kind.begin(), gui::TypeScale::kSmallest);
        }
        UIManager::I().HideUI(UIId::ShopUI);
        // Gives the closing as many frames as Open gives the opening, before the next language
        // shows the same window again.
        Frames(30);
    }
    texts.SetLanguage(1);
}

TEST_F(ShopUITest, ListsEveryGoodsRowInTableOrderWithItsPagesAndTexts) {
    Open(UIId::ShopUI);
    EXPECT_EQ(shop()->GetChild("txt_title")->text(), Local("03_shop_buy01"));
    const auto goods = Table::DataCache::GetTable<TableGoods>();
    const auto items = shop()->Items();
    // A fatal check, because the loop below indexes both lists with the same i.
    ASSERT_EQ(items.size(), goods.size());
    for (size_t i = 0; i < goods.size(); ++i) {
        const TableGoods& g = *goods[i];
        BtnItem* item = items[i];
        SCOPED_TRACE(g.ProductId);
        // Compares addresses: the row has to point at the table's own entry, and an equal copy
        // would fail.
        EXPECT_EQ(item->curGoods, &g);
        // Pages: diamonds, no ads, month card (each with its own icon).
        const auto type = static_cast<Table::GoodsType>(g.GoodsType);
        // The page follows GoodsType and not BuyType, so a video row that pays diamonds is
        // expected on page 0. Page 1 takes whatever is neither diamonds nor a month card.
        EXPECT_EQ(item->shopCtr->selectedIndex(), type == Table::GoodsType::Diamond     ? 0
                                                  : type == Table::GoodsType::MonthCard ? 2
                                                                                        : 1);
        EXPECT_EQ(item->diamondValue->text(), std::to_string(g.Quantity));
        EXPECT_EQ(item->title->text(), QCore::QLocalization::I().Local(g.Tip, g.Quantity));
        EXPECT_FALSE(item->grayed());
        // Status 0 is a video row without a price, 1 a row with its price; 2, the owned state,
        // comes up in the no-ads test. The price expected here is the localized Unlock text, as no
        // store has been connected that could supply one.
        if (g.BuyType == static_cast<int>(Table::GoodsBuy::WatchAd)) {
            EXPECT_EQ(item->statusCtr->selectedIndex(), 0);
            EXPECT_FALSE(item->priceText->visible());
        } else {
            EXPECT_EQ(item->statusCtr->selectedIndex(), 1);
            EXPECT_TRUE(item->priceText->visible());
            EXPECT_EQ(item->priceText->text(), Local(g.Unlock));
        }
    }
}

TEST_F(ShopUITest, TappingPurchaseGoodsStartsTheStorePurchaseOrSaysTheStoreIsNotReady) {
    Open(UIId::ShopUI);
    TapItem(kDiamonds300);
    Frames();
    EXPECT_EQ(PopTitle(), Local("NetError"));
    EXPECT_TRUE(store->purchases.empty());
    // The message is closed before the second try, so that nothing shown over the list stands
    // between the tap and the row.
    ui().HideUI(UIId::Pop);
    Frames(2);

    ConnectStore();
    TapItem(kDiamonds300);
    // Comparing the whole list checks both the store id and that one tap starts one purchase. The
    // store is left without an answer, so this covers the start of a purchase and not its
    // completion.
    EXPECT_EQ(store->purchases, std::vector<std::string>{Goods(kDiamonds300)->GooglePlayId});
    EXPECT_TRUE(ui().CheckUIOpen(UIId::ShopUI));
}

TEST_F(ShopUITest, OwnedNoAdsGoodsShowsTheOwnedLabelStaysGreyAndCannotBeBought) {
    // With the store ready, the empty purchase list at the end can be put down to the owned row
    // and not to a missing connection.
    ConnectStore();
    Open(UIId::ShopUI);
    // Called directly, this bypasses the scripted store and adds nothing to its purchases, so one
    // recorded later could come only from the tap.
    NetUtils::BuyGoods(Goods(kNoAds));  // what a completed purchase runs
    Frames();
    BtnItem* item = Item(kNoAds);
    EXPECT_EQ(item->statusCtr->selectedIndex(), 2);
    EXPECT_EQ(item->priceText->text(), Local("03_shop_buy04"));
    EXPECT_TRUE(item->grayed());
    TapItem(kNoAds);
    EXPECT_TRUE(store->purchases.empty());

    // Ownership has to show again on a fresh opening, not just on the rows that were on screen
    // when the goods were bought.
    ui().HideUI(UIId::ShopUI);
    Frames(2);
    Open(UIId::ShopUI);
    EXPECT_TRUE(Item(kNoAds)->grayed());
    EXPECT_EQ(Item(kNoAds)->priceText->text(), Local("03_shop_buy04"));
}

TEST_F(ShopUITest, AFailedBuyAnswerChangesNothing) {
    // Announced before the bad answer is sent, since the parse error is logged while the frame
    // below delivers it.
    testsupport::ExpectError("not a response: [json.exception.parse_error.101]");
    Open(UIId::ShopUI);
    QCore::QEventMgr::I().dispatchEvent("NetBuyGoods", std::any(std::string("not a response")));
    NetUtils::BuyGoods(nullptr);  // answered with an error code
    Frames();
    EXPECT_EQ(Item(kNoAds)->statusCtr->selectedIndex(), 1);
    EXPECT_FALSE(Item(kNoAds)->grayed());
}

TEST_F(ShopUITest, WatchedVideoCreditsTheGoodsThenCountsDownToTheNextVideoAndEnablesItAgain) {
    LoadVideo();
    Open(UIId::ShopUI);
    const int before = Diamonds();
    TapItem(kVideo);
    WatchVideo(true);
    // The gain is measured against the balance before the tap, so the test does not depend on what
    // a new player starts with.
    EXPECT_EQ(Diamonds(), before + Goods(kVideo)->Quantity);
    EXPECT_EQ(analytics->Events("ad_diamond_gain").size(), 1u);
    EXPECT_EQ(LocalData::GetComp<CompBag>().adCount, 1);

    BtnItem* item = Item(kVideo);
    EXPECT_TRUE(item->grayed());
    EXPECT_TRUE(item->timerState);
    EXPECT_TRUE(item->priceText->visible());
    EXPECT_EQ(item->priceText->text(), "5:00");
    // Starting from 5:00, 61 seconds leave 300 - 61 = 239 seconds, shown as 3:59; the odd second
    // also checks that minutes and seconds roll over together.
    engine().AdvanceClock(std::chrono::seconds(61));
    Frames();
    EXPECT_EQ(item->priceText->text(), "3:59");
    ads->LastRewarded()->DeliverLoaded();  // the next video is ready
    TapItem(kVideo);                       // but the item is grey
    EXPECT_EQ(ads->LastRewarded()->showCount, 0);

    // A whole interval on top of the 61 seconds already gone is sure to pass the end of the
    // countdown.
    engine().AdvanceClock(std::chrono::minutes(Table::GameCfg::AD_INTERVAL));
    Frames();
    EXPECT_FALSE(item->grayed());
    EXPECT_FALSE(item->timerState);
    EXPECT_FALSE(item->priceText->visible());
}

TEST_F(ShopUITest, AVideoWithoutRewardShowsTheTipAndBuysNothing) {
    LoadVideo();
    Open(UIId::ShopUI);
    const int before = Diamonds();
    TapItem(kVideo);
    WatchVideo(false);
    EXPECT_EQ(PopTitle(), Local("09_common_pop06"));
    EXPECT_EQ(Diamonds(), before);
    // An unrewarded video must not use up one of the day's videos, and the row stays available
    // without a countdown.
    EXPECT_EQ(LocalData::GetComp<CompBag>().adCount, 0);
    EXPECT_FALSE(Item(kVideo)->grayed());
}

TEST_F(ShopUITest, AtTheDailyLimitTheVideoItemStaysGreyUntilTheNextDay) {
    CompBag& bag = LocalData::GetComp<CompBag>();
    for (int i = 0; i < Table::GameCfg::AD_LIMIT; ++i) bag.AddAdRecord();
    bag.lastAdTime = QCore::DateTime::Now().AddMinutes(-1);  // the interval alone has passed
    ui().ShowUI(UIId::ShopUI);
    Frames(3);
    BtnItem* item = Item(kVideo);
    EXPECT_TRUE(item->grayed());
    EXPECT_TRUE(item->timerState);
    const QCore::DateTime now = QCore::DateTime::Now();
    const auto toMidnight = now.Date().AddDays(1) - now;
    // Stops about a minute before midnight. With 3600.7 seconds left, the cast drops the fraction
    // and the clock moves 3540, leaving 60.7; the 61 seconds further down then cross into the next
    // day. Within the day's last minute the step is negative, which still leaves about a minute.
    engine().AdvanceClock(std::chrono::seconds(static_cast<long>(toMidnight.TotalSeconds()) - 60));
    Frames();
    EXPECT_TRUE(item->grayed());  // still today
    engine().AdvanceClock(std::chrono::seconds(61));
    Frames(2);
    EXPECT_FALSE(item->grayed());
    EXPECT_FALSE(item->priceText->visible());
}

TEST_F(ShopUITest, ALanguageChangeRetitlesTheShopAndItsItemsAtTheNextFrame) {
    Open(UIId::ShopUI);
    auto& loc = QCore::QLocalization::I();
    loc.SetLanguage(2);
    // The new language reaches the open window through this event, which is queued and delivered
    // in the frame that follows.
    QCore::QEventMgr::I().dispatchEvent(GameEvent::LanguageChange);
    Frames();
    const std::string chinese = loc.Local("03_shop_buy01");
    // Guards the comparison below: if the lookup still gave the English title, a shop that ignored
    // the change would pass.
    ASSERT_NE(chinese, "Shop");
    EXPECT_EQ(shop()->GetChild("txt_title")->text(), chinese);
    BtnItem* item = Item(kDiamonds300);
    EXPECT_EQ(item->title->text(), loc.Local(item->curGoods->Tip, item->curGoods->Quantity));
    EXPECT_EQ(item->priceText->text(), loc.Local(item->curGoods->Unlock));
}

}  // namespace
}  // namespace shoptest
