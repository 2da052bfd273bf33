/*
 * Tests how the player record is loaded, kept, repaired and written. A test places text in storage
 * with StoreRecord, and the first GetUser or GetComp after a LocalData::Reset loads it; changes
 * stay in memory until a save reaches storage. Text that cannot be read, in whole or in part, is
 * copied to a backup key before a new record replaces it. The frozen clock makes those keys
 * predictable, and Update is what lets time pass for the write limit.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <limits>
#include <tuple>

#include "core/LocalKey.h"
#include "core/QStorage.h"
#include "data/CompBag.h"
#include "data/CompGuide.h"
#include "data/CompLevel.h"
#include "data/CompLike.h"
#include "data/DataTest.h"
#include "data/LocalData.h"
#include "data/NetUtils.h"
#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "support/SettingsDb.h"
#include "tables/DataCache.h"

using datatest::DataTest;

namespace {
class LocalDataTest : public DataTest {};
}  // namespace
using Table::TableGoods;
using Table::TableLevel;

namespace {

std::string Golden(const std::string& name) {
    std::string text = DataTest::Fixture(name);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

const TableLevel& Level(int id) {
    return *Table::DataCache::GetTableData<TableLevel>(
        [id](const TableLevel& l) { return l.ID == id; });
}

const TableGoods* Goods(int id) {
    return Table::DataCache::GetTableData<TableGoods>(
        [id](const TableGoods& g) { return g.ProductId == id; });
}

// A stored record with 77 diamonds whose Extra is `extra` (a JSON text).
std::string RecordWithExtra(const std::string& extra) {
    // Extra is a string member whose content is itself JSON. dump() therefore escapes the quotes
    // in it, and a reader has to parse twice: first the record, then the text of Extra.
    nlohmann::ordered_json j = {{"RegisterTime", "2026-01-02T03:04:05.0000000+00:00"},
                                {"LoginTime", "2026-01-02T03:04:05.0000000+00:00"},
                                {"SendCloudTime", "0001-01-01T00:00:00"},
                                {"LoginCount", 0},
                                {"LoginDayNum", 1},
                                {"RoleName", "TessaAccount"},
                                {"Extra", extra},
                                {"DiamondValue", 77}};
    return j.dump();
}

// The values differ from those of a new player, for example tab 2 instead of 1 and a guide step of
// 2 instead of the first, so a component that was not read shows up in the checks.
const std::string kFullExtra =
    R"({"CompLevel":{"curTabId":2,"levelList":[{"ID":1001,"status":4}],"defaultSelectIndex":1},)"
    R"("CompBag":{"items":[{"id":1,"type":1,"num":1,"getTimes":"2026-01-02T03:04:05+00:00"}],)"
    R"("lastAdTime":"0001-01-01T00:00:00","adCount":0},"CompGuide":{"NextStep":2},)"
    R"("CompLike":{"HasLiked":false,"ShowTab1":true,"ShowTab2":false,"LikeDiamondCount":100}})";

}  // namespace

TEST_F(LocalDataTest, NewPlayerRecordIsCreatedOnFirstUseAndWrittenOnlyWhenSaved) {
    auto& level = LocalData::GetComp<CompLevel>();
    EXPECT_EQ(level.curTabId, 1);
    EXPECT_TRUE(level.levelList.empty());
    EXPECT_EQ(LocalData::GetUser("").Info.DiamondValue, 0);
    EXPECT_EQ(LocalData::GetComp<CompGuide>().NextStep, GuideType::MainStep);
    // Loading and reading components leaves storage untouched; a new player exists in memory alone
    // until something is saved.
    EXPECT_EQ(StoredRecord(), "");

    EXPECT_EQ(LocalData::GetUser("").toJson(), Golden("new_player.json"));
}

TEST_F(LocalDataTest, RecordAfterActionsMatchesGoldenAndReadsBackUnchanged) {
    NetUtils::UpdateGuide(GuideType::MainStep);
    LocalData::GetUser("").addDiamond(50);
    ASSERT_TRUE(LocalData::GetComp<CompLevel>().CheckLevelOpen(Level(1001)));
    Advance(90.5);
    NetUtils::ClearGameLevel(1001, 42);
    NetUtils::BuyGoods(Goods(1));
    NetUtils::AddAdRecord();
    LocalData::ForceSave();

    std::string stored = StoredRecord();
    EXPECT_EQ(stored, Golden("after_actions.json"));

    // Drops the record in memory, so the next GetUser has to load the stored text. Equal output
    // then shows that reading and writing lose nothing.
    LocalData::Reset();
    EXPECT_EQ(LocalData::GetUser("").toJson(), stored);
}

// One stored text and what must be found after loading it. The balance stands for the top level
// fields and the other values for one component each, so a case can show that damage in one place
// leaves the rest alone.
struct LoadCase {
    const char* name;
    std::string stored;
    int diamonds;     // expected balance after loading
    int curTabId;     // CompLevel
    GuideType step;   // CompGuide
    bool showTab1;    // CompLike
    size_t bagItems;  // CompBag
};

TEST_F(LocalDataTest, MalformedAndPartialRecordsLoadWhatTheyCan) {
    testsupport::ExpectError("as stored was kept under");
    testsupport::ExpectError("record fields take their defaults");
    testsupport::ExpectError("the unreadable record was kept under");
    testsupport::ExpectError("[json.exception.parse_error.101]");
    testsupport::ExpectError("parse Comp");
    testsupport::ExpectError("not a JSON object");
    testsupport::ExpectError("the stored record reads as null");
    // Cuts the text just before the CompLike member and closes the object again, which leaves
    // valid JSON with one component absent.
    std::string noLike = kFullExtra.substr(0, kFullExtra.find(R"(,"CompLike")")) + "}";
    std::string badBag = kFullExtra;
    // Replaces the nine characters of "items":[ so that items becomes the number 5 and the old
    // array moves to an unknown member x. The text stays valid JSON, and only the bag's content
    // has the wrong kind.
    badBag.replace(badBag.find(R"("items":[)"), 9, R"("items":5,"x":[)");
    const LoadCase cases[] = {
        {"whole record", RecordWithExtra(kFullExtra), 77, 2, GuideType::GameClear, true, 1},
        {"Extra empty", RecordWithExtra(""), 77, 1, GuideType::MainStep, false, 0},
        {"Extra {}", RecordWithExtra("{}"), 77, 1, GuideType::MainStep, false, 0},
        {"Extra not an object", RecordWithExtra("[1,2]"), 77, 1, GuideType::MainStep, false, 0},
        {"CompLike missing", RecordWithExtra(noLike), 77, 2, GuideType::GameClear, false, 1},
        {"CompBag unreadable", RecordWithExtra(badBag), 77, 2, GuideType::GameClear, true, 0},
        {"Extra not JSON", RecordWithExtra("{oops"), 77, 1, GuideType::MainStep, false, 0},
        {"record not JSON", "not json at all", 0, 1, GuideType::MainStep, false, 0},
        {"record null", "null", 0, 1, GuideType::MainStep, false, 0},
        {"record an array", "[]", 0, 1, GuideType::MainStep, false, 0},
        {"wrong member kind", R"({"DiamondValue":"lots"})", 0, 1, GuideType::MainStep, false, 0},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, GetUser would go on returning the record of the case before, and the
        // stored text would not be read.
        LocalData::Reset();
        StoreRecord(c.stored);
        EXPECT_EQ(LocalData::GetUser("").Info.DiamondValue, c.diamonds);
        EXPECT_EQ(LocalData::GetComp<CompLevel>().curTabId, c.curTabId);
        EXPECT_EQ(LocalData::GetComp<CompGuide>().NextStep, c.step);
        EXPECT_EQ(LocalData::GetComp<CompLike>().ShowTab1, c.showTab1);
        EXPECT_EQ(LocalData::GetComp<CompBag>().items.size(), c.bagItems);
    }
}

TEST_F(LocalDataTest, UnknownComponentIsDroppedAndForeignTopLevelFieldsAreKept) {
    // Drops the closing brace of the full text and adds one more component with its own closing
    // brace.
    nlohmann::ordered_json rec = nlohmann::ordered_json::parse(
        RecordWithExtra(kFullExtra.substr(0, kFullExtra.size() - 1) + R"(,"CompOld":{"x":1}})"));
    rec["BindID"] = "bind-7";
    rec["AvatarURL"] = "https://example.org/a.png";
    StoreRecord(rec.dump());

    // Unknown fields beside Extra must survive a load and a write, while an unknown component
    // inside Extra is not written again.
    nlohmann::json written = nlohmann::json::parse(LocalData::GetUser("").toJson());
    EXPECT_EQ(written["BindID"], "bind-7");
    EXPECT_EQ(written["AvatarURL"], "https://example.org/a.png");
    nlohmann::json extra = nlohmann::json::parse(written["Extra"].get<std::string>());
    EXPECT_FALSE(extra.contains("CompOld"));
    EXPECT_EQ(extra["CompLevel"]["curTabId"], 2);
}

TEST_F(LocalDataTest, UnreadableRecordIsKeptUnderABackupKeyBeforeItIsReplaced) {
    testsupport::ExpectError("the unreadable record was kept under");
    testsupport::ExpectError("[json.exception.parse_error.101]");
    testsupport::LogCapture logs;
    StoreRecord("{\"DiamondValue\": 500, broken");
    LocalData::GetUser("").addDiamond(3);
    LocalData::ForceSave();

    // The suffix is the frozen time of the fixture, 2026-03-14 10:00:00, as digits without
    // separators.
    std::string backupKey = LocalKey::DATA_KEY + "TessaAccount.unreadable20260314100000";
    EXPECT_EQ(QCore::QStorage::I().getString(backupKey, ""), "{\"DiamondValue\": 500, broken");
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, backupKey));
    // The new record starts from a balance of 0, so it holds the 3 diamonds added since; the 500
    // is to be found in the backup alone.
    EXPECT_EQ(nlohmann::json::parse(StoredRecord())["DiamondValue"], 3);

    // A second failure in the same second does not overwrite the first backup.
    LocalData::Reset();
    StoreRecord("second broken text");
    LocalData::GetUser("");
    EXPECT_EQ(QCore::QStorage::I().getString(backupKey, ""), "{\"DiamondValue\": 500, broken");
    // The clock has not moved, so both failures get the same time stamp, and a counter makes the
    // second key different.
    EXPECT_EQ(QCore::QStorage::I().getString(backupKey + "-1", ""), "second broken text");
}

TEST_F(LocalDataTest, SavesAreCoalescedToOneWriteASecond) {
    testsupport::LogCapture logs;
    // Counts the log line that ends each write. The stored text alone could not show whether it
    // was written once or twice.
    auto writes = [&] {
        int n = 0;
        for (const auto& [level, text] : logs.Messages())
            n += text.find("LocalData Save : end") != std::string::npos;
        return n;
    };
    LocalData::GetUser("");  // loaded: the first write may come a second later
    int frame = 0;
    // Time passes first, then the game makes its changes, and TrySave runs last. This order lets a
    // change be written in the frame it was made in, once a second has gone by.
    auto runFrame = [&](bool save) {  // the main loop's order, 0.25 s frames
        ++frame;
        LocalData::Update(0.25f);
        if (save) {
            LocalData::GetUser("").addDiamond(1);
            // Save marks the record and does not write, so calling it twice in one frame still
            // leads to a single write.
            LocalData::Save();
            LocalData::Save();
        }
        LocalData::TrySave();
    };
    int base = writes();
    runFrame(true);  // frame 1: two saves
    for (int i = 0; i < 2; ++i) runFrame(false);
    EXPECT_EQ(StoredRecord(), "");
    // Four frames of 0.25 s make exactly one second, a sum that float holds without rounding. The
    // request from frame 1 is written here.
    runFrame(false);  // frame 4: a second since loading
    EXPECT_EQ(writes() - base, 1);
    EXPECT_NE(StoredRecord(), "");

    // The waiting time keeps running while nothing is marked, so after these frames the next
    // request need not wait.
    for (int i = 0; i < 4; ++i) runFrame(false);  // quiet, nothing written
    EXPECT_EQ(writes() - base, 1);
    runFrame(true);  // after a quiet second: written in the same frame
    EXPECT_EQ(writes() - base, 2);

    runFrame(false);
    runFrame(true);  // 0.5 s after the write
    EXPECT_EQ(writes() - base, 2);
    runFrame(false);
    EXPECT_EQ(writes() - base, 2);
    // The frames since the last write add up to 4 * 0.25 = 1 s only now: one quiet, one with the
    // request, and two more quiet ones.
    runFrame(false);  // 0.5 s later
    EXPECT_EQ(writes() - base, 3);
    EXPECT_EQ(nlohmann::json::parse(StoredRecord())["DiamondValue"], 3);
}

TEST_F(LocalDataTest, WaitingWriteHappensAtOnceWhenTheAppGoesAway) {
    // The lambdas capture nothing and so convert to plain function pointers. Each stands for one
    // way the app can leave the foreground or end, and none may lose a waiting write.
    const std::pair<const char*, void (*)()> hooks[] = {
        {"focus lost", [] { engine::GameObject::BroadcastFocus(false); }},
        {"paused", [] { engine::GameObject::BroadcastPause(true); }},
        {"quit", [] { LocalData::FlushNow(); }},
        {"shutdown", [] { engine::GameObject::DestroyAll(); }},
    };
    int diamonds = 0;
    for (const auto& [name, hook] : hooks) {
        SCOPED_TRACE(name);
        LocalData::GetUser("").addDiamond(10);
        diamonds += 10;
        LocalData::Save();  // within the second after the previous write
        // A tenth of a second is below the limit of one second, so TrySave holds the write back.
        // The assertion below makes sure something is waiting before the hook runs.
        LocalData::Update(0.1f);
        LocalData::TrySave();
        ASSERT_TRUE(LocalData::needSave);
        hook();
        EXPECT_FALSE(LocalData::needSave);
        // The record lives on through the loop, so the stored balance grows by 10 with each hook:
        // 10, 20, 30, 40.
        EXPECT_EQ(nlohmann::json::parse(StoredRecord())["DiamondValue"], diamonds);
    }
}

TEST_F(LocalDataTest, CheckEnoughSpendsOnlyWhatIsThere) {
    LocalUser& user = LocalData::GetUser("");
    user.addDiamond(5);
    // CheckEnough takes the amount when it succeeds. A price of 0 succeeds and takes nothing, a
    // negative one is refused and so cannot add diamonds, and a price equal to the balance leaves
    // exactly 0.
    EXPECT_TRUE(user.CheckEnough(0));
    EXPECT_EQ(user.Info.DiamondValue, 5);
    EXPECT_FALSE(user.CheckEnough(-1));
    EXPECT_FALSE(user.CheckEnough(6));
    EXPECT_EQ(user.Info.DiamondValue, 5);
    EXPECT_TRUE(user.CheckEnough(5));
    EXPECT_EQ(user.Info.DiamondValue, 0);
}

namespace {

// Seven cleared levels, a no-ads item and a guide step: the progress one bad field must not
// cost.
const std::string kProgressExtra =
    R"({"CompLevel":{"curTabId":2,"levelList":[{"ID":1001,"status":4},{"ID":1002,"status":4},)"
    R"({"ID":1003,"status":4},{"ID":1004,"status":4},{"ID":1005,"status":4},)"
    R"({"ID":1006,"status":4},{"ID":1007,"status":4}],"defaultSelectIndex":1},)"
    R"("CompBag":{"items":[{"id":1,"type":1,"num":1,"getTimes":"2026-01-02T03:04:05+00:00"}],)"
    R"("lastAdTime":"0001-01-01T00:00:00","adCount":2},"CompGuide":{"NextStep":2}})";

// The part is empty for a copy of the whole record, or a dot and the component's name for a copy
// of that component. The time stamp matches the fixture's starting time, so a test that moves the
// clock before loading cannot use this key.
std::string BackupKey(const std::string& part) {
    return LocalKey::DATA_KEY + "TessaAccount" + part + ".unreadable20260314100000";
}

}  // namespace

TEST_F(LocalDataTest, RecordWithOneBadFieldKeepsEveryReadableField) {
    testsupport::ExpectError("record fields take their defaults");
    testsupport::ExpectError("as stored was kept under");
    struct Case {
        const char* name;
        const char* member;
        nlohmann::ordered_json bad;
        int diamonds;  // after loading
        int loginCount;
    };
    // 1e20 does not fit an int and 2.5 is no whole number, so the balance falls back to 0 while
    // the login count stays 3. In the other cases it is the balance of 77 that has to survive.
    const Case cases[] = {
        {"balance out of range", "DiamondValue", 1e20, 0, 3},
        {"balance a fraction", "DiamondValue", 2.5, 0, 3},
        {"count an array", "LoginCount", nlohmann::ordered_json::array({1}), 77, 0},
        {"date not a date", "RegisterTime", "yesterday", 77, 3},
        {"name a number", "RoleName", 5, 77, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalData::Reset();
        // The clock stands still, so a copy left by the case before would occupy this key, and the
        // new one would go to the key ending in -1.
        engine::SettingsStore::I().deleteKey(BackupKey(""));
        nlohmann::ordered_json rec = nlohmann::ordered_json::parse(RecordWithExtra(kProgressExtra));
        // Set before the damaged member goes in, so that the case which damages LoginCount itself
        // replaces this value.
        rec["LoginCount"] = 3;
        rec[c.member] = c.bad;
        StoreRecord(rec.dump());
        testsupport::LogCapture logs;

        LocalUser& user = LocalData::GetUser("");
        EXPECT_EQ(user.Info.DiamondValue, c.diamonds);
        EXPECT_EQ(user.Info.LoginCount, c.loginCount);
        EXPECT_EQ(user.Info.LoginDayNum, 1);
        // All seven levels have status 4 in the stored text, the value that counts as Clear1 here.
        EXPECT_EQ(LocalData::GetComp<CompLevel>().GetOpenLevelCount(LevelStatus::Clear1), 7);
        EXPECT_TRUE(LocalData::GetComp<CompBag>().HaveNoAds());
        EXPECT_EQ(LocalData::GetComp<CompGuide>().NextStep, GuideType::GameClear);
        // The log has to name the damaged member in quotes, so that the cause can be found without
        // the player's data.
        EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, std::string("'") + c.member + "'"));
        EXPECT_EQ(QCore::QStorage::I().getString(BackupKey(""), ""), rec.dump());

        LocalData::ForceSave();  // the kept copy survives the next write
        EXPECT_EQ(QCore::QStorage::I().getString(BackupKey(""), ""), rec.dump());
        EXPECT_EQ(nlohmann::json::parse(StoredRecord())["DiamondValue"], c.diamonds);
    }
}

TEST_F(LocalDataTest, ComponentThatReadsInPartKeepsItsEntriesAndACopyOfItsText) {
    testsupport::ExpectError("as stored was kept under");
    testsupport::ExpectError("parse CompBag error!");
    testsupport::ExpectError("parse CompLevel error!");
    // One good no-ads item beside a broken one; a level list with one broken entry.
    const std::string bag =
        R"({"items":[{"id":1,"type":1,"num":1,"getTimes":"2026-01-02T03:04:05+00:00"},)"
        R"({"id":"two","type":2,"num":1}],"lastAdTime":"0001-01-01T00:00:00","adCount":2})";
    const std::string level =
        R"({"curTabId":2,"levelList":[{"ID":1001,"status":4},5,{"ID":1002,"status":4}],)"
        R"("defaultSelectIndex":1})";
    testsupport::LogCapture logs;
    StoreRecord(RecordWithExtra(R"({"CompLevel":)" + level + R"(,"CompBag":)" + bag +
                                R"(,"CompGuide":{"NextStep":2}})"));

    auto& b = LocalData::GetComp<CompBag>();
    ASSERT_EQ(b.items.size(), 1u);
    EXPECT_TRUE(b.HaveNoAds());
    // adCount comes after the broken item in the text, so this shows that one bad entry does not
    // end the reading of the component.
    EXPECT_EQ(b.adCount, 2);
    auto& l = LocalData::GetComp<CompLevel>();
    // Entries 1001 and 1002 remain; the number between them is skipped.
    EXPECT_EQ(l.GetOpenLevelCount(LevelStatus::Clear1), 2);
    EXPECT_EQ(l.curTabId, 2);
    EXPECT_EQ(LocalData::GetUser("").Info.DiamondValue, 77);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "parse CompBag error!"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "parse CompLevel error!"));

    LocalData::ForceSave();
    // The copy holds the component's text from before the bad entries were dropped. The save just
    // above writes the shortened lists, so these entries now exist in the copy alone.
    EXPECT_EQ(QCore::QStorage::I().getString(BackupKey(".CompBag"), ""), bag);
    EXPECT_EQ(QCore::QStorage::I().getString(BackupKey(".CompLevel"), ""), level);
    EXPECT_FALSE(engine::SettingsStore::I().hasKey(BackupKey("")));  // the record itself read
    EXPECT_FALSE(engine::SettingsStore::I().hasKey(BackupKey(".CompGuide")));
}

TEST_F(LocalDataTest, DiamondGainsSaturateAndANegativeStoredBalanceReadsAsZero) {
    constexpr int kMax = std::numeric_limits<int>::max();
    // 2147483600 + 300 is 253 above the largest int, so the balance stops at that maximum. The sum
    // must not be formed in int first, since signed overflow is undefined.
    const std::tuple<const char*, int, int, int> gains[] = {
        {"near the top", 2147483600, 300, kMax},
        {"at the top", kMax, 1, kMax},
        {"twice the top", kMax, kMax, kMax},
        {"ordinary", 10, 5, 15},
    };
    LocalUser& user = LocalData::GetUser("");
    for (const auto& [name, start, gain, want] : gains) {
        SCOPED_TRACE(name);
        // Sets the balance directly, so each case starts from its own value and not from the
        // result of the one before.
        user.Info.DiamondValue = start;
        user.addDiamond(gain);
        EXPECT_EQ(user.Info.DiamondValue, want);
    }

    LocalData::Reset();
    nlohmann::ordered_json rec = nlohmann::ordered_json::parse(RecordWithExtra(kProgressExtra));
    rec["DiamondValue"] = -50;
    StoreRecord(rec.dump());
    // Created before GetUser, because the warning is logged while the record loads.
    testsupport::LogCapture logs;
    EXPECT_EQ(LocalData::GetUser("").Info.DiamondValue, 0);
    // A negative balance is a readable number, so it is reported as a warning and set to 0, and
    // the levels stay as they were.
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "-50"));
    EXPECT_EQ(LocalData::GetComp<CompLevel>().GetOpenLevelCount(LevelStatus::Clear1), 7);
}

TEST_F(LocalDataTest, FailedFlushIsLoggedAndTheRecordStaysMarkedForTheNextSave) {
    testsupport::ExpectError("the stored settings could not be written to disk");
    testsupport::ExpectError("database is locked");
    const std::string key = LocalKey::DATA_KEY + LocalData::DefaultAccount;
    testsupport::SettingsDb db(engine->dataDir());
    LocalData::GetUser("").addDiamond(10);
    LocalData::Save();
    testsupport::LogCapture logs;

    // Holding the write lock makes the engine's own write to the database fail. FlushNow must
    // report that and keep needSave set, or the change would be forgotten.
    db.HoldWriteLock();
    EXPECT_FALSE(LocalData::FlushNow());
    db.ReleaseWriteLock();
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "could not be written to disk"));
    EXPECT_TRUE(LocalData::needSave);
    // Reads what has been committed to the database, where no record has arrived yet.
    EXPECT_EQ(db.CommittedString(key), std::nullopt);

    // Lets a full second pass, so that the write limit does not hold back the second attempt.
    LocalData::Update(1.0f);
    LocalData::TrySave();
    EXPECT_TRUE(LocalData::FlushNow());
    EXPECT_FALSE(LocalData::needSave);
    // The optional is dereferenced on the next line, so an absent row has to end the test here.
    ASSERT_NE(db.CommittedString(key), std::nullopt);
    EXPECT_EQ(nlohmann::json::parse(*db.CommittedString(key))["DiamondValue"], 10);
}

// Extra that is JSON but no object would give every component its defaults, and the next save
// would drop the player's levels, bag and credited transactions: it reads as unreadable.
TEST_F(LocalDataTest, ExtraThatIsNoObjectIsKeptAsUnreadableWithTheTopLevelFields) {
    testsupport::ExpectError("member 'Extra' is not JSON");
    testsupport::ExpectError("as stored was kept under");
    // An array, null, a string and a number all parse as JSON but have no members in which
    // components could be found.
    for (const char* extra : {"[1]", "null", R"("text")", "5"}) {
        SCOPED_TRACE(extra);
        LocalData::Reset();
        engine::SettingsStore::I().deleteKey(BackupKey(""));
        const std::string stored = RecordWithExtra(extra);
        StoreRecord(stored);
        testsupport::LogCapture logs;
        // The fields beside Extra are still read, so the balance stays while the components start
        // from their defaults.
        EXPECT_EQ(LocalData::GetUser("").Info.DiamondValue, 77);
        EXPECT_EQ(LocalData::GetComp<CompLevel>().curTabId, 1);
        EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "'Extra'"));
        LocalData::ForceSave();
        EXPECT_EQ(QCore::QStorage::I().getString(BackupKey(""), ""), stored);
    }
}

// Text nested far deeper than any record (the JSON writer and our readers recurse) is refused
// before it is walked: kept under the backup key, and the game starts.
TEST_F(LocalDataTest, DeeplyNestedStoredTextIsKeptAndTheRecordLoads) {
    testsupport::ExpectError("record fields take their defaults");
    testsupport::ExpectError("as stored was kept under");
    testsupport::ExpectError("the unreadable record was kept under");
    testsupport::ExpectError("nested deeper than 100 levels");
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string deepComp = RecordWithExtra(R"({"CompBag":)" + deep + "}");
    // As the whole record, the nested text leaves nothing to read and the balance is 0. Inside
    // Extra it costs the components, but the top level fields still load with 77 diamonds.
    const std::pair<std::string, int> cases[] = {{deep, 0}, {deepComp, 77}};
    for (const auto& [stored, diamonds] : cases) {
        LocalData::Reset();
        engine::SettingsStore::I().deleteKey(BackupKey(""));
        StoreRecord(stored);
        testsupport::LogCapture logs;
        EXPECT_EQ(LocalData::GetUser("").Info.DiamondValue, diamonds);
        EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "nested deeper than"));
        LocalData::ForceSave();
        // In both cases the whole record is kept under the plain key, not a copy under the name of
        // the component.
        EXPECT_EQ(QCore::QStorage::I().getString(BackupKey(""), ""), stored);
    }
}

// A record row whose kind column is wrong (another program, a damaged row) is read where it
// holds the text; a number under the record's key is kept before a new record replaces it.
TEST_F(LocalDataTest, ARecordRowOfAWrongKindIsReadOrKept) {
    testsupport::ExpectError("the record's key holds a number, not a record");
    testsupport::ExpectError("the value under the record's key was kept under");
    testsupport::ExpectError("but holds text; read as a string");
    const std::string key = LocalKey::DATA_KEY + LocalData::DefaultAccount;
    auto& store = engine::SettingsStore::I();
    for (const char* kind : {"int", "float", "no such kind"}) {
        SCOPED_TRACE(kind);
        // The store is closed while the row is changed behind its back and opened again
        // afterwards, so that it reads the new row. The SettingsDb is a temporary and is gone
        // before Open runs.
        store.Close();
        testsupport::SettingsDb(engine->dataDir()).WriteRow(key, kind, RecordWithExtra(kFullExtra));
        ASSERT_TRUE(store.Open(engine->dataDir()));
        // Reopening the store does not touch the record in memory; the reset is what makes GetUser
        // read the row.
        LocalData::Reset();
        EXPECT_EQ(LocalData::GetUser("").Info.DiamondValue, 77);
        EXPECT_EQ(LocalData::GetComp<CompLevel>().curTabId, 2);
    }
    store.Close();
    // This time the value is a real number and holds no record text, so the player starts anew and
    // the number is kept as the text "42".
    testsupport::SettingsDb(engine->dataDir()).WriteRow(key, "int", 42);
    ASSERT_TRUE(store.Open(engine->dataDir()));
    LocalData::Reset();
    testsupport::LogCapture logs;
    EXPECT_EQ(LocalData::GetUser("").Info.DiamondValue, 0);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "holds a number"));
    EXPECT_EQ(store.getString(BackupKey(""), ""), "42");
}
