/*
 * Tests how levels and tabs open, get cleared and lead on to the next. CompLevel keeps a list of
 * entries with a status, which NetUtils::UnlockGame and ClearGameLevel change; the tests act
 * through those two and read the list back. Whether a level opens depends on its kind, the entries
 * before it and the balance.
 */
#include <gtest/gtest.h>

#include "data/CompLevel.h"
#include "data/DataTest.h"
#include "data/LocalData.h"
#include "data/NetUtils.h"
#include "tables/DataCache.h"

using datatest::DataTest;

namespace {
class CompLevelTest : public DataTest {};
}  // namespace
using Table::TableLevel;

// Fixture levels: tab 1 = 1001 (free), 1002, 1005 (normal), 1003 (diamond, 30), 1004 (video);
// tab 2 = 2001..2006 (normal), 2007 (video); tab 3 = 3001; tab 9 = 900 (lowest id, normal).
namespace {

// The result is dereferenced unchecked, so the id must be in the fixture table.
const TableLevel& Level(int id) {
    return *Table::DataCache::GetTableData<TableLevel>(
        [id](const TableLevel& l) { return l.ID == id; });
}

CompLevel& Levels() {
    return LocalData::GetComp<CompLevel>();
}

// Counts entries instead of testing for one, because the list can hold the same level more than
// once.
int Entries(int id) {
    int n = 0;
    for (const LevelInfo& e : Levels().levelList) n += e.ID == id;
    return n;
}

void Clear(std::initializer_list<int> ids) {
    for (int id : ids) NetUtils::ClearGameLevel(id, 1);
}

}  // namespace

TEST_F(CompLevelTest, FreeLevelsOpenOnFirstAskAndSequentialOnesWaitForTheirPredecessor) {
    EXPECT_TRUE(Levels().CheckLevelOpen(Level(1001)));
    ASSERT_EQ(Levels().levelList.size(), 1u);
    EXPECT_EQ(Levels().levelList[0].status, LevelStatus::UnClear);
    EXPECT_FALSE(LocalData::needSave);  // written with the next save
    // Asking again finds the entry made by the first call and adds no second one.
    EXPECT_TRUE(Levels().CheckLevelOpen(Level(1001)));
    EXPECT_EQ(Entries(1001), 1);

    EXPECT_FALSE(Levels().CheckLevelOpen(Level(1002)));
    // The unlock is refused while 1001 is uncleared, and no entry is left behind.
    NetUtils::UnlockGame(UnlockType::Level, 1002, false);
    EXPECT_EQ(Entries(1002), 0);

    // Nothing lies below the table's lowest normal level: it never opens by hand.
    NetUtils::UnlockGame(UnlockType::Level, 900, false);
    EXPECT_EQ(Entries(900), 0);

    Clear({1001});  // opens 1002 on its own
    EXPECT_TRUE(Levels().CheckLevelOpen(Level(1002)));
    Clear({1002});
    EXPECT_TRUE(Levels().CheckLevelOpen(Level(1005)));
    size_t before = Levels().levelList.size();
    Clear({1005});  // last normal level of tab 1
    EXPECT_EQ(Levels().levelList.size(), before);
    // Counts 1001, 1002 and 1005: the free level gets the same cleared status as the normal ones.
    // Diamond levels end as Clear2 and video levels as Clear3.
    EXPECT_EQ(Levels().GetOpenLevelCount(LevelStatus::Clear1), 3);
    // 2001's predecessor is 1005, in another tab.
    NetUtils::UnlockGame(UnlockType::Level, 2001, false);
    EXPECT_EQ(Entries(2001), 1);
}

TEST_F(CompLevelTest, DiamondAndVideoLevels) {
    LocalUser& user = LocalData::GetUser("");
    user.addDiamond(29);
    // The price is 30, so 29 is one short and nothing is taken. With 11 more the balance is 40,
    // and 10 remain after the unlock.
    NetUtils::UnlockGame(UnlockType::Level, 1003, false);
    EXPECT_EQ(Entries(1003), 0);
    EXPECT_EQ(user.Info.DiamondValue, 29);

    user.addDiamond(11);
    NetUtils::UnlockGame(UnlockType::Level, 1003, false);
    EXPECT_EQ(Entries(1003), 1);
    EXPECT_EQ(user.Info.DiamondValue, 10);

    size_t before = Levels().levelList.size();
    Clear({1003});
    EXPECT_EQ(Levels().levelList.size(), before);  // unlocks nothing
    EXPECT_EQ(Levels().levelList.back().status, LevelStatus::Clear2);
    EXPECT_EQ(Levels().GetNextLevel(1003), nullptr);

    NetUtils::UnlockGame(UnlockType::Level, 1004, false);  // after a video: no check
    EXPECT_TRUE(Levels().CheckLevelOpen(Level(1004)));
    Clear({1004});
    EXPECT_TRUE(Levels().IsLevelClear(1004));
    EXPECT_EQ(Levels().GetOpenLevelCount(LevelStatus::Clear3), 1);
}

TEST_F(CompLevelTest, ReplayingAClearedLevelAppendsItsSuccessorAgain) {
    Clear({1001, 1002});
    ASSERT_EQ(Entries(1002), 1);
    Clear({1001});
    // The clear updates the entry of 1001 in place but unlocks 1002 without looking for an
    // existing entry, so a second one is appended. Lookups have to cope with such repeats.
    EXPECT_EQ(Entries(1002), 2);
    EXPECT_EQ(Entries(1001), 1);
    EXPECT_TRUE(Levels().IsLevelClear(1002));  // the first entry is cleared, the repeat is not
    EXPECT_TRUE(Levels().CheckLevelOpen(Level(1002)));
    EXPECT_EQ(Levels().GetNextLevel(1001)->ID, 1002);
    // The next level after 1002 is 1005: the diamond and video levels between them are passed
    // over, and the search ends with the tab.
    EXPECT_EQ(Levels().GetNextLevel(1002)->ID, 1005);
    EXPECT_EQ(Levels().GetNextLevel(1005), nullptr);
}

TEST_F(CompLevelTest, TabsOpenWhenThePreviousTabsNormalLevelsAreCleared) {
    // Tab 1 is open from the start, so it is not offered for opening; tab 2 waits for 1001, 1002
    // and 1005.
    EXPECT_FALSE(Levels().CheckOpenTab(1));
    EXPECT_FALSE(Levels().CheckOpenTab(2));
    Clear({1001, 1002, 1005});
    EXPECT_TRUE(Levels().CheckOpenTab(2));
    EXPECT_FALSE(Levels().IsTabAllClear(1));  // the diamond and video levels are not

    Clear({2001, 2002, 2003, 2004});
    EXPECT_FALSE(Levels().IsTabLevelClear(2, 5));
    // With 2005 and 2006 uncleared tab 3 stays shut. The video level 2007 is not needed for it.
    EXPECT_FALSE(Levels().CheckOpenTab(3));
    Clear({2005, 2006});
    EXPECT_TRUE(Levels().IsTabLevelClear(2, 5));
    EXPECT_TRUE(Levels().CheckOpenTab(3));  // tab 2 itself was never opened
    EXPECT_EQ(Levels().curTabId, 1);

    NetUtils::UnlockGame(UnlockType::Tab, 2, false);
    EXPECT_EQ(Levels().curTabId, 2);
    // Opening a tab also unlocks its first level. Here 2001 was cleared before, so this is a
    // repeated entry at the end of the list.
    EXPECT_EQ(Levels().levelList.back().ID, 2001);
    EXPECT_FALSE(Levels().CheckOpenTab(2));

    // The diamond and video levels were all that tab 1 lacked.
    Clear({1003, 1004});
    EXPECT_TRUE(Levels().IsTabAllClear(1));
}

TEST_F(CompLevelTest, SelectIndexIsKeptAndMarksTheRecord) {
    Levels().UpdateSelectIndex(2);
    EXPECT_EQ(Levels().defaultSelectIndex, 2);
    EXPECT_TRUE(LocalData::needSave);
}
