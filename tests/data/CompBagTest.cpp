/*
 * Tests the bag: daily video rewards, interstitial counting, the month card and repeated
 * purchases. Actions go through NetUtils and the result is read from the CompBag, while SetNow and
 * Advance move the frozen clock, on which every daily limit and waiting time here depends.
 */
#include <gtest/gtest.h>

#include "data/CompBag.h"
#include "data/CompLevel.h"
#include "data/DataTest.h"
#include "data/LocalData.h"
#include "data/NetUtils.h"
#include "tables/DataCache.h"

using datatest::DataTest;

namespace {
class CompBagTest : public DataTest {};
}  // namespace
using Table::TableGoods;

namespace {

const TableGoods* Goods(int id) {
    return Table::DataCache::GetTableData<TableGoods>(
        [id](const TableGoods& g) { return g.ProductId == id; });
}

CompBag& Bag() {
    return LocalData::GetComp<CompBag>();
}
int Diamonds() {
    return LocalData::GetUser("").Info.DiamondValue;
}

}  // namespace

TEST_F(CompBagTest, FiveVideoRewardsADayAtLeastFiveMinutesApart) {
    SetNow(2026, 3, 14, 9, 0, 0);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(Bag().ExistAllowAd());
        NetUtils::AddAdRecord();
        // 4:59 after a video is still too early; two more seconds make 5:01, and the next round's
        // assertion finds a video allowed again. After the fifth round the daily count refuses
        // instead, so even another hour does not help.
        Advance(4 * 60 + 59);
        EXPECT_FALSE(Bag().ExistAllowAd());
        Advance(2);
    }
    EXPECT_EQ(Bag().adCount, 5);
    Advance(3600);
    EXPECT_FALSE(Bag().ExistAllowAd());
    SetNow(2026, 3, 15, 0, 0, 1);  // midnight: a new day
    EXPECT_TRUE(Bag().ExistAllowAd());
    NetUtils::AddAdRecord();
    // The count starts over with the first video of the new day, and adDays holds that day as
    // yyyymmdd.
    EXPECT_EQ(Bag().adCount, 1);
    EXPECT_EQ(Bag().adDays, "20260315");
}

TEST_F(CompBagTest, AVideoJustBeforeMidnightDoesNotBlockTheNextDay) {
    SetNow(2026, 3, 14, 23, 58, 0);
    NetUtils::AddAdRecord();
    // Only three minutes have passed, less than the usual five, but the gap is not applied across
    // a change of day.
    SetNow(2026, 3, 15, 0, 1, 0);
    EXPECT_TRUE(Bag().ExistAllowAd());
}

TEST_F(CompBagTest, InterstitialsNeedThreeClearedLevelsThenCountTaps) {
    NetUtils::ClearGameLevel(1001, 1);
    NetUtils::ClearGameLevel(1002, 1);
    // With two levels cleared, taps are refused and not counted either, so the count starts from
    // zero once the third level is cleared.
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(CompBag::ClickMainInsetAd(InsetAdPostion::Main));
    EXPECT_EQ(Bag().mainClickCount, 0);

    NetUtils::ClearGameLevel(1005, 1);
    // On the main screen every third tap shows an ad.
    const bool mainTaps[] = {false, false, true, false, false, true};
    for (bool expected : mainTaps)
        EXPECT_EQ(CompBag::ClickMainInsetAd(InsetAdPostion::Main), expected);
    // The other two places show one on every second tap and keep separate counts. With a shared
    // count, the first round's GameNext tap would be the second and return true.
    const bool homeTaps[] = {false, true, false, true};
    for (bool expected : homeTaps) {
        EXPECT_EQ(CompBag::ClickMainInsetAd(InsetAdPostion::Game), expected);
        EXPECT_EQ(CompBag::ClickMainInsetAd(InsetAdPostion::GameNext), expected);
    }
    EXPECT_FALSE(CompBag::ClickMainInsetAd(static_cast<InsetAdPostion>(9)));

    const QCore::DateTime touched = QCore::DateTime::Now();
    Advance(60);
    // Exactly 60 seconds idle is not enough; the wait has to be longer, as 60.5 seconds is.
    EXPECT_FALSE(CompBag::ClickMainInsetAd(InsetAdPostion::WaitTouch, touched));
    Advance(0.5);
    EXPECT_TRUE(CompBag::ClickMainInsetAd(InsetAdPostion::WaitTouch, touched));
    EXPECT_FALSE(CompBag::ClickMainInsetAd(InsetAdPostion::WaitTouch));  // idle from now
}

TEST_F(CompBagTest, MonthCardPaysOncePerDayWhileItLasts) {
    SetNow(2026, 3, 14, 10, 0, 0);
    NetUtils::BuyGoods(Goods(3));  // 30 days, 20 a day
    ASSERT_EQ(Bag().items.size(), 1u);
    EXPECT_TRUE(Bag().HaveNoAds());
    EXPECT_EQ(Bag().GetMonthEffectDays(), 30);

    NetUtils::UseGoods(Goods(3));  // the purchase day
    EXPECT_EQ(Diamonds(), 20);
    NetUtils::UseGoods(Goods(3));  // twice the same day: nothing
    EXPECT_EQ(Diamonds(), 20);
    EXPECT_FALSE(Bag().ExistMonthCardReward(nullptr, nullptr));

    // From 14 March 10:00 to 13 April 09:00 is 29 days and 23 hours. Whole days are counted from
    // the time of purchase, not from midnight.
    SetNow(2026, 4, 13, 9, 0, 0);  // 29 whole days later
    NetUtils::UseGoods(Goods(3));
    EXPECT_EQ(Diamonds(), 40);
    // One minute short of 31 days still counts as 30, so the card pays although GetMonthEffectDays
    // already gives 0.
    SetNow(2026, 4, 14, 9, 59, 0);  // 30 whole days: the last paying day
    EXPECT_EQ(Bag().GetMonthEffectDays(), 0);
    EXPECT_TRUE(Bag().CheckMonthRecevice(&Bag().items[0]));
    SetNow(2026, 4, 14, 10, 0, 0);  // 31 whole days
    EXPECT_FALSE(Bag().CheckMonthRecevice(&Bag().items[0]));
    NetUtils::UseGoods(Goods(3));
    EXPECT_EQ(Diamonds(), 40);
    EXPECT_TRUE(Bag().HaveNoAds());  // an expired card still removes ads

    // A clock set back before the purchase pays nothing.
    SetNow(2026, 3, 14, 9, 0, 0);
    // The purchase day was claimed above. Without clearing the claims, that alone would refuse the
    // reward and the clock would not be tested.
    Bag().recevices->clear();
    EXPECT_FALSE(Bag().CheckMonthRecevice(&Bag().items[0]));
}

TEST_F(CompBagTest, BuyingAgainExtendsTheEntryAndDiamondPacksKeepNone) {
    NetUtils::BuyGoods(Goods(3));
    QCore::DateTime bought = Bag().items[0].getTimes;
    Advance(86400 * 3);
    NetUtils::BuyGoods(Goods(3));
    ASSERT_EQ(Bag().items.size(), 1u);
    // The second purchase adds its 30 days to the entry, 30 + 30 = 60, and keeps the first
    // purchase time, from which the days are counted.
    EXPECT_EQ(Bag().items[0].num, 60);
    EXPECT_EQ(Bag().items[0].getTimes, bought);

    NetUtils::BuyGoods(Goods(4));
    NetUtils::BuyGoods(Goods(4));
    // Two packs of 10 diamonds each; the bag still holds just the month card.
    EXPECT_EQ(Diamonds(), 20);
    EXPECT_EQ(Bag().items.size(), 1u);

    NetUtils::BuyGoods(Goods(1));
    EXPECT_NE(Bag().FindData([](const ItemInfo& i) { return i.type == Table::GoodsType::NoAd; }),
              nullptr);
}

TEST_F(CompBagTest, MonthCardOfferIsSwitchedOff) {
    SetNow(2026, 6, 1);
    EXPECT_FALSE(Bag().ExistAllowMonth());
    EXPECT_TRUE(Bag().isShowUI);
}
