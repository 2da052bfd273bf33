/*
 * Tests the order of the guide steps and the rewards and prompts for rating the game. The rating
 * tests tap through a scripted Android bridge, move the frozen clock to imitate time spent in the
 * store, and then report the return with OnAppResume. Level progress is made with the same clear
 * action the game uses.
 */
#include <gtest/gtest.h>

#include "data/CompGuide.h"
#include "data/CompLike.h"
#include "data/DataTest.h"
#include "data/LocalData.h"
#include "data/NetUtils.h"
#include "sdk/DeviceMgr.h"
#include "sdk/services/PlatformServices.h"
#include "sdk/services/ScriptedAndroidBridge.h"
#include "tables/GameCfg.h"

using datatest::DataTest;

namespace {
class CompGuideTest : public DataTest {};
class CompLikeTest : public DataTest {};
}  // namespace

namespace {

// Clearing does not require the level to be open, so a test can finish levels of tab 2 before tab
// 1.
void Clear(std::initializer_list<int> ids) {
    for (int id : ids) NetUtils::ClearGameLevel(id, 1);
}

}  // namespace

TEST_F(CompGuideTest, GuideStepsCountAsOpenFromNextStepOn) {
    auto& guide = LocalData::GetComp<CompGuide>();
    EXPECT_TRUE(guide.CheckAllowGuide(GuideType::MainStep));
    NetUtils::UpdateGuide(GuideType::MainStep);
    // Finishing a step stores the one after it: MainStep, GameStep, GameClear, End. A step is
    // allowed when it is not before NextStep, so later steps count as allowed too.
    EXPECT_EQ(guide.NextStep, GuideType::GameStep);
    NetUtils::UpdateGuide(GuideType::GameStep);
    EXPECT_FALSE(guide.CheckAllowGuide(GuideType::GameStep));
    EXPECT_TRUE(guide.CheckAllowGuide(GuideType::GameClear));
    EXPECT_TRUE(guide.CheckAllowGuide(GuideType::End));
    NetUtils::UpdateGuide(GuideType::GameClear);
    EXPECT_EQ(guide.NextStep, GuideType::End);
    EXPECT_FALSE(guide.CheckAllowGuide(GuideType::GameClear));
}

TEST_F(CompLikeTest, RatingPaysOnlyAfterAPlausibleStoreVisit) {
    auto& bridge = services::PlatformServices::Install<services::ScriptedAndroidBridge>();
    // The helper class has to be known to the bridge before the tap, which calls its OpenUrl.
    bridge.AddClass(DeviceMgr::UtilClass);
    auto& like = LocalData::GetComp<CompLike>();
    EXPECT_FALSE(like.OnAppResume());  // "rate" never tapped

    like.OnClickLike();
    ASSERT_FALSE(bridge.calls.empty());
    EXPECT_EQ(bridge.calls.back().method, "OpenUrl");
    EXPECT_EQ(bridge.calls.back().args, std::vector<std::string>{Table::GameCfg::GP_URL});
    // Three seconds away are too short to have rated anything, so nothing is paid; the later visit
    // of 65 seconds is long enough.
    Advance(3);
    EXPECT_FALSE(like.OnAppResume());
    EXPECT_EQ(LocalData::GetUser("").Info.DiamondValue, 0);

    like.OnClickLike();
    Advance(65);
    LocalData::needSave = false;
    EXPECT_TRUE(like.OnAppResume());
    EXPECT_TRUE(like.HasLiked);
    EXPECT_TRUE(LocalData::needSave);
    EXPECT_EQ(LocalData::GetUser("").Info.DiamondValue, 100);
    // Once liked, a resume keeps returning true, but the balance stays at 100.
    EXPECT_TRUE(like.OnAppResume());  // paid once
    EXPECT_EQ(LocalData::GetUser("").Info.DiamondValue, 100);
    services::PlatformServices::Reset();
}

TEST_F(CompLikeTest, RatingPromptOpensForEachMilestoneOnce) {
    auto& like = LocalData::GetComp<CompLike>();
    Clear({2001, 2002, 2003, 2004, 2005});  // five of tab 2 before tab 1 is done
    like.TryShow();
    // Five cleared levels are enough for tab 2, whose sixth normal level and video level are still
    // open.
    EXPECT_TRUE(like.ShowTab2);
    EXPECT_FALSE(like.ShowTab1);

    Clear({1001, 1002, 1003, 1004});
    like.TryShow();
    // Tab 1 needs its levels cleared, and 1005 is the one left.
    EXPECT_FALSE(like.ShowTab1);  // 1005 is still open
    Clear({1005});
    LocalData::needSave = false;
    like.TryShow();
    EXPECT_TRUE(like.ShowTab1);
    EXPECT_TRUE(LocalData::needSave);

    LocalData::needSave = false;
    like.TryShow();  // both shown: never again
    EXPECT_FALSE(LocalData::needSave);
}
