/*
 * Runs player actions through NetUtils and LocalData::HandleAction, then checks the events that
 * answer them and the record they change. Answers are queued, so a test first calls its actions
 * and then events.Deliver(), which returns name and payload pairs in order. Response turns a
 * payload's text back into a typed answer.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "data/ActionErrorCode.h"
#include "data/CompBag.h"
#include "data/CompGuide.h"
#include "data/CompLevel.h"
#include "data/DataTest.h"
#include "data/LocalData.h"
#include "data/NetEvent.h"
#include "data/NetUtils.h"
#include "data/S2CBuyGameResponse.h"
#include "data/S2CClearGameResponse.h"
#include "data/S2CGuideResponse.h"
#include "data/S2CUnlockGameResponse.h"
#include "support/HeadlessEngine.h"
#include "tables/DataCache.h"

using datatest::DataTest;
using datatest::EventRecorder;
using Table::TableGoods;

namespace {

const TableGoods* Goods(int id) {
    return Table::DataCache::GetTableData<TableGoods>(
        [id](const TableGoods& g) { return g.ProductId == id; });
}

std::vector<std::string> Names(const std::vector<std::pair<std::string, std::string>>& events) {
    std::vector<std::string> names;
    for (const auto& e : events) names.push_back(e.first);
    return names;
}

template <class T>
T Response(const std::pair<std::string, std::string>& event) {
    auto rep = NetMessageBase::FromPayload<T>(std::any(event.second));
    EXPECT_TRUE(rep.has_value()) << event.second;
    // A payload that cannot be read has already failed the expectation above; the default T lets
    // the test go on to its other checks instead of reading an empty optional.
    return rep.value_or(T{});
}

class ActionsTest : public DataTest {
  protected:
    // The recorder is a member of the derived fixture, so it subscribes after DataTest has started
    // the engine and unsubscribes before DataTest shuts it down. Events of other names are not
    // recorded.
    EventRecorder events{{NetEvent::NetUnlockGame, NetEvent::NetClearGame, NetEvent::NetBuyGoods,
                          NetEvent::NetAddAD}};
};

}  // namespace

TEST_F(ActionsTest, ClearSendsTheNextLevelsUnlockBeforeTheClear) {
    // Clearing 1001 also unlocks its successor 1002, and that unlock is answered first. Code that
    // handles the clear event can therefore count on the next level being open already.
    NetUtils::ClearGameLevel(1001, 42);
    auto got = events.Deliver();
    ASSERT_EQ(Names(got), (std::vector<std::string>{"NetUnlockGame", "NetClearGame"}));
    auto unlock = Response<S2CUnlockGameResponse>(got[0]);
    EXPECT_EQ(unlock.result, ActionErrorCode::Common_Succeed);
    EXPECT_EQ(unlock.unlockType, UnlockType::Level);
    EXPECT_EQ(unlock.unlockId, 1002);
    auto clear = Response<S2CClearGameResponse>(got[1]);
    EXPECT_EQ(clear.result, 0);
    EXPECT_EQ(clear.levelId, 1001);
    EXPECT_EQ(clear.time, 42);
    EXPECT_TRUE(LocalData::needSave);

    NetUtils::ClearGameLevel(1005, 7);  // the last normal level of its tab
    EXPECT_EQ(Names(events.Deliver()), (std::vector<std::string>{"NetClearGame"}));
}

TEST_F(ActionsTest, RefusedUnlocksAnswerWithTheirCodeAndStillMarkTheRecord) {
    struct Case {
        UnlockType type;
        int id;
        int result;
        std::string errMsg;
    };
    // The first two ids are in no table and carry an error text. The third uses a type outside the
    // enum, and the fourth is a real level whose predecessor is still uncleared; both get the
    // general code with an empty text.
    const Case cases[] = {
        {UnlockType::Level, 4242, ActionErrorCode::Common_TableInvalid, "InvalidValue"},
        {UnlockType::Tab, 8, ActionErrorCode::Common_TableInvalid, "InvalidValue"},
        {static_cast<UnlockType>(7), 1002, ActionErrorCode::Common_Error, ""},
        {UnlockType::Level, 1002, ActionErrorCode::Common_Error, ""},  // 1001 not cleared
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The flag is cleared for each case because the refused unlock before it has set it;
        // otherwise the last expectation would hold without this call doing anything.
        LocalData::needSave = false;
        NetUtils::UnlockGame(c.type, c.id, false);
        auto got = events.Deliver();
        ASSERT_EQ(Names(got), (std::vector<std::string>{"NetUnlockGame"}));
        auto rep = Response<S2CUnlockGameResponse>(got[0]);
        EXPECT_EQ(rep.result, c.result);
        EXPECT_EQ(rep.errMsg, c.errMsg);
        EXPECT_TRUE(LocalData::GetComp<CompLevel>().levelList.empty());
        EXPECT_TRUE(LocalData::needSave);
    }
}

TEST_F(ActionsTest, WrongBoxedTypesFailBeforeAnyChange) {
    // Loads the record up front, so that the checks below see what the failing actions did and not
    // the effects of a first load.
    LocalData::GetUser("");
    // The arguments are unboxed by exact type: an int in place of the UnlockType does not convert,
    // although the enum's value could be written as one.
    EXPECT_THROW(LocalData::HandleAction(ActionType::UnlockGame,
                                         {std::any(1), std::any(1001), std::any(true)}),
                 std::bad_any_cast);
    EXPECT_THROW(LocalData::HandleAction(ActionType::Guide, {std::any(1)}), std::bad_any_cast);
    EXPECT_THROW(LocalData::HandleAction(ActionType::ClearGame, {std::any(1.5), std::any(3)}),
                 std::bad_any_cast);
    // Text is accepted for an id but has to parse as a number, so "x1" passes the type check and
    // fails in the conversion. A missing second argument fails as out_of_range.
    EXPECT_THROW(
        LocalData::HandleAction(ActionType::ClearGame, {std::any(std::string("x1")), std::any(3)}),
        std::invalid_argument);
    EXPECT_THROW(LocalData::HandleAction(ActionType::ClearGame, {std::any(1001)}),
                 std::out_of_range);
    EXPECT_TRUE(events.Deliver().empty());
    EXPECT_TRUE(LocalData::GetComp<CompLevel>().levelList.empty());
    EXPECT_FALSE(LocalData::needSave);

    // Ids given as text are read as numbers.
    LocalData::HandleAction(ActionType::ClearGame, {std::any(std::string("1005")), std::any(9)});
    EXPECT_TRUE(LocalData::GetComp<CompLevel>().IsLevelClear(1005));
}

TEST_F(ActionsTest, GoodsAdAndGuideResponses) {
    NetUtils::BuyGoods(Goods(2));
    NetUtils::BuyGoods(Goods(2));
    NetUtils::UseGoods(Goods(3));  // no month card owned
    NetUtils::AddAdRecord();
    NetUtils::UpdateGuide(GuideType::GameStep);
    auto got = events.Deliver();
    // Using goods answers under the same event name as buying, and the guide update under the same
    // name as the ad record. The position in the list tells the answers apart, not the name.
    ASSERT_EQ(Names(got), (std::vector<std::string>{"NetBuyGoods", "NetBuyGoods", "NetBuyGoods",
                                                    "NetAddAD", "NetAddAD"}));
    auto bought = Response<S2CBuyGameResponse>(got[1]);
    EXPECT_EQ(bought.result, 0);
    ASSERT_TRUE(bought.goods.has_value());
    EXPECT_EQ(bought.goods->ProductId, 2);
    EXPECT_EQ(bought.goods->GooglePlayId, "tessa.d100");
    // Two purchases of the 100 diamond pack give 200. The pack is credited straight to the
    // balance, which is why the bag stays empty.
    EXPECT_EQ(LocalData::GetUser("").Info.DiamondValue, 200);
    EXPECT_TRUE(LocalData::GetComp<CompBag>().items.empty());

    // Index 2 is the UseGoods call: without a month card it is refused with a code and a
    // localization key as its text.
    auto used = Response<S2CBuyGameResponse>(got[2]);
    EXPECT_EQ(used.result, 4001);
    EXPECT_EQ(used.errMsg, "09_common_pop06");

    EXPECT_EQ(Response<NetMessageBase>(got[3]).result, 0);
    auto guide = Response<S2CGuideResponse>(got[4]);
    EXPECT_EQ(guide.step, GuideType::GameClear);
    EXPECT_EQ(LocalData::GetComp<CompGuide>().NextStep, GuideType::GameClear);
}

TEST_F(ActionsTest, PayloadsThatAreNoResponseReadAsNone) {
    testsupport::ExpectError("not a response: member 'levelId' is not a 32-bit integer");
    testsupport::ExpectError("an action response: expected a payload of type std.");
    // An empty any and an int are no text at all, "null" is valid JSON but no object, and the last
    // text has a member of the wrong kind. Each reads as an empty optional and nothing is thrown.
    EXPECT_FALSE(NetMessageBase::FromPayload<S2CClearGameResponse>(std::any()).has_value());
    EXPECT_FALSE(NetMessageBase::FromPayload<S2CClearGameResponse>(std::any(5)).has_value());
    EXPECT_FALSE(NetMessageBase::FromPayload<S2CClearGameResponse>(std::any(std::string("null")))
                     .has_value());
    EXPECT_FALSE(NetMessageBase::FromPayload<S2CClearGameResponse>(
                     std::any(std::string(R"({"levelId":"x"})")))
                     .has_value());
}
