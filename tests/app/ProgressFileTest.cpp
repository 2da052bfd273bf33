// Carrying progress: `tessa --export-progress` / `--import-progress` between data folders, and
// the checks that keep a bad file from changing anything.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/ProgressFile.h"
#include "core/DateTime.h"
#include "core/LocalKey.h"
#include "core/QLocalization.h"
#include "data/LocalData.h"
#include "data/LocalUser.h"
#include "engine/Clock.h"
#include "engine/DataDirLock.h"
#include "engine/Log.h"
#include "engine/SettingsStore.h"
#include "puzzle/PlayerPictures.h"
#include "support/Fixtures.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Every record access below goes through this key. The backup test also builds its expected keys
// from it, by adding a suffix.
const std::string kRecordKey = LocalKey::DATA_KEY + LocalData::DefaultAccount;

// A record as the game stores it after a few levels: cleared and unlocked levels, a bag item,
// diamonds, the guide past its first steps.
const char* const kRecord =
    R"({"RegisterTime":"2026-12-20T09:15:00.1234567+00:00","LoginTime":"2026-12-20T09:15:00.1234567+00:00",)"
    R"("SendCloudTime":"0001-01-01T00:00:00","LoginCount":0,"LoginDayNum":1,"RoleName":"TessaAccount",)"
    R"("Extra":"{\"CompLevel\":{\"curTabId\":1,\"levelList\":[{\"ID\":1001,\"status\":4},{\"ID\":1002,\"status\":4},)"
    R"({\"ID\":1003,\"status\":3}],\"defaultSelectIndex\":2},\"CompBag\":{\"items\":[{\"id\":3,\"type\":2,)"
    R"(\"num\":1,\"getTimes\":\"2026-12-21T18:00:00.0000000+00:00\"}],\"lastAdTime\":\"0001-01-01T00:00:00\",)"
    R"(\"adCount\":0},\"CompGuide\":{\"NextStep\":2},\"CompLike\":{\"HasLiked\":false,\"ShowTab1\":false,)"
    R"(\"ShowTab2\":false,\"LikeDiamondCount\":100}}","DiamondValue":75})";

// kRecord as this machine's game writes it (times in the local offset).
std::string StoredRecord() {
    // Reading the text into a LocalUser and writing it out again gives the exact string the game
    // would store. The backup test compares that string character by character, which kRecord
    // itself would fail wherever the local offset is not +00:00.
    return LocalUser(LocalData::DefaultAccount, kRecord).toJson();
}

// Binary mode keeps the bytes as they are, so two exports can be compared exactly. A file that
// cannot be opened reads as an empty string, which json::parse then rejects with an exception.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The unnamed stream closes at the end of the statement, so the text is on disk before a following
// run reads it. An existing file is replaced, which lets the bad-file loop reuse one path.
void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// The settings store is one object for the whole process, and the program run by Tessa uses it
// too. The helpers therefore open and close it around each access, and a test that opens it itself
// has to close it before the next run.
class ProgressFileTest : public ::testing::Test {
  protected:
    // Runs the program in-process, as `tessa args...`.
    int Tessa(std::vector<std::string> args) {
        // The program name goes in before the pointers are collected: argv points into the strings
        // of args, and a later insert could move them.
        args.insert(args.begin(), "tessa");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        return App::Main(static_cast<int>(argv.size()), argv.data());
    }
    // A data folder holding kRecord and the player's choices.
    fs::path PlayedFolder(const std::string& name) {
        fs::path dir = temp.path() / name;
        auto& store = engine::SettingsStore::I();
        // EXPECT rather than ASSERT, because an ASSERT returns without a value and so only
        // compiles in a function returning void.
        EXPECT_TRUE(store.Open(dir));
        store.setString(kRecordKey, StoredRecord());
        store.setInt(LocalKey::LANGUAGE, 8);
        // This key is not among the exported settings, but StoreSnapshot reads it. The round-trip
        // test therefore also requires the imported folder to end up with the same value here.
        store.setInt(QCore::QLocalization::ResetKey, 1);
        store.setInt(LocalKey::SOUND, 0);
        store.setInt(LocalKey::MUSIC, 1);
        store.Close();
        return dir;
    }
    // The file exported from a played folder, as JSON to edit.
    json ExportedFile() {
        // The real exporter writes the starting file, so a test that edits one field knows the
        // rest is in the form the program produces. The names "base" and "base.json" are fixed, so
        // a second call in one test would write over the first.
        fs::path file = temp.path() / "base.json";
        EXPECT_EQ(Tessa({"--export-progress", file.string(), "--data-dir",
                         PlayedFolder("base").string()}),
                  0);
        return json::parse(ReadFile(file));
    }
    // The record and the settings of a data folder, as one text.
    std::string StoreSnapshot(const fs::path& dir) {
        auto& store = engine::SettingsStore::I();
        EXPECT_TRUE(store.Open(dir));
        // The fallbacks make a missing entry visible: sound stored as 0 gives "=0", while an
        // absent one gives "=-1". Backup keys are not part of the snapshot.
        std::string snapshot = store.getString(kRecordKey, "<none>");
        for (const auto& key :
             {LocalKey::LANGUAGE, LocalKey::SOUND, LocalKey::MUSIC, QCore::QLocalization::ResetKey})
            snapshot += "|" + key + "=" + std::to_string(store.getInt(key, -1));
        store.Close();
        return snapshot;
    }

    // Google Test builds a new fixture object for each test, so folder names such as "target" can
    // repeat from test to test.
    testsupport::TempDir temp;
};

TEST_F(ProgressFileTest, ExportImportIntoANewFolderAndExportAgainGivesTheSameFile) {
    fs::path first = temp.path() / "first.json", second = temp.path() / "second.json";
    fs::path played = PlayedFolder("played"), fresh = temp.path() / "fresh";
    ASSERT_EQ(Tessa({"--export-progress", first.string(), "--data-dir", played.string()}), 0);
    ASSERT_EQ(Tessa({"--import-progress", first.string(), "--data-dir", fresh.string()}), 0);
    ASSERT_EQ(Tessa({"--export-progress", second.string(), "--data-dir", fresh.string()}), 0);
    // Equal bytes mean that nothing in the file may depend on the run or the folder, such as a
    // time of export.
    EXPECT_EQ(ReadFile(first), ReadFile(second));

    json file = json::parse(ReadFile(first));
    EXPECT_EQ(file["format"], ProgressFile::Format);
    EXPECT_EQ(file["record"]["DiamondValue"], 75);
    EXPECT_EQ(file["settings"], json::parse(R"({"language":8,"sound":0,"music":1})"));
    EXPECT_EQ(StoreSnapshot(fresh), StoreSnapshot(played));
}

// Both folders start with the same record and the same drawing, and only the target's is cut with
// an explicit 9 pieces. One picture left after the import shows that the list is replaced, not
// merged.
TEST_F(ProgressFileTest, ThePlayersPicturesTravelWithTheProgressAndTheReplacedAreKept) {
    fs::path file = temp.path() / "progress.json", svg = temp.path() / "boat.svg";
    WriteFile(svg, testsupport::ReadFixture("puzzle/pictures/sailboat.svg"));
    fs::path played = PlayedFolder("played"), other = PlayedFolder("other");
    ASSERT_EQ(Tessa({"--add-picture", svg.string(), "--data-dir", played.string(), "--quiet"}), 0);
    ASSERT_EQ(Tessa({"--add-picture", svg.string(), "--pieces", "9", "--data-dir", other.string(),
                     "--quiet"}),
              0);
    ASSERT_EQ(Tessa({"--export-progress", file.string(), "--data-dir", played.string()}), 0);
    const json exported = json::parse(ReadFile(file));
    ASSERT_EQ(exported["pictures"].size(), 1u);
    EXPECT_EQ(exported["pictures"][0]["name"], "Boat");

    ASSERT_EQ(Tessa({"--import-progress", file.string(), "--data-dir", other.string()}), 0);
    ASSERT_TRUE(engine::SettingsStore::I().Open(other));
    // List takes no folder; it is called while the store is open on the folder to look at.
    const auto pictures = PlayerPictures::List();
    engine::SettingsStore::I().Close();
    ASSERT_EQ(pictures.size(), 1u);
    // The piece count tells the imported picture from the replaced one, which holds only while the
    // default count for this drawing is not 9.
    EXPECT_EQ(pictures[0].pieces, exported["pictures"][0]["pieces"].get<int>());
    int backups = 0;
    // rfind with position 0 can match only at the start of the name, so this is a prefix test and
    // whatever follows the prefix is ignored. Each match adds 1.
    for (const auto& e : fs::directory_iterator(other))
        backups += e.path().filename().string().rfind("pictures.backup", 0) == 0;
    EXPECT_EQ(backups, 1);  // the 9-piece boat it replaced
}

// An older file says nothing about pictures, so the import must leave the target's own alone. A
// file of the current format without "pictures" is refused instead, as a row of the bad-file test
// shows.
TEST_F(ProgressFileTest, AFileOfTheFormatBeforePicturesImportsAndKeepsThePictures) {
    fs::path file = temp.path() / "old.json", svg = temp.path() / "boat.svg";
    WriteFile(svg, testsupport::ReadFixture("puzzle/pictures/sailboat.svg"));
    json old = ExportedFile();
    old["format"] = ProgressFile::FormatBeforePictures;
    old.erase("pictures");
    WriteFile(file, old.dump());
    fs::path dir = PlayedFolder("target");
    ASSERT_EQ(Tessa({"--add-picture", svg.string(), "--data-dir", dir.string(), "--quiet"}), 0);
    ASSERT_EQ(Tessa({"--import-progress", file.string(), "--data-dir", dir.string()}), 0);
    ASSERT_TRUE(engine::SettingsStore::I().Open(dir));
    EXPECT_EQ(PlayerPictures::List().size(), 1u);
    engine::SettingsStore::I().Close();
}

TEST_F(ProgressFileTest, ImportKeepsEachReplacedRecordUnderABackupKeyOfItsOwn) {
    // With the clock standing still, both imports ask for the same backup key, and that forces the
    // collision this test is about. The clock has to be set before the expected key is worked out
    // from it.
    engine::Clock::Set(engine::Clock::time_point(std::chrono::seconds(1766400000)));
    const std::string backup =
        kRecordKey + ".backup" + QCore::DateTime::Now().ToString("yyyyMMddHHmmss");
    json file = ExportedFile();
    // 500 differs from the 75 in kRecord, so the value shows which record ended up under which
    // key.
    file["record"]["DiamondValue"] = 500;
    fs::path path = temp.path() / "richer.json";
    WriteFile(path, file.dump());
    fs::path dir = PlayedFolder("target");
    ASSERT_EQ(Tessa({"--import-progress", path.string(), "--data-dir", dir.string()}), 0);
    // The first import moves the 75-diamond record to the plain backup key. This one replaces the
    // 500-diamond record, finds that key taken and uses the one ending in "-1".
    ASSERT_EQ(Tessa({"--import-progress", path.string(), "--data-dir", dir.string()}), 0);
    // The clock is shared by the whole process, so later tests need the system time back.
    engine::Clock::UseSystem();

    auto& store = engine::SettingsStore::I();
    ASSERT_TRUE(store.Open(dir));
    EXPECT_EQ(json::parse(store.getString(kRecordKey, ""))["DiamondValue"], 500);
    EXPECT_EQ(store.getString(backup, ""), StoredRecord());  // the first import's, left alone
    EXPECT_EQ(json::parse(store.getString(backup + "-1", ""))["DiamondValue"], 500);
    store.Close();
}

TEST_F(ProgressFileTest, QuietMovesProgressWithoutLoggingOnTheConsole) {
    fs::path file = temp.path() / "quiet.json";
    fs::path played = PlayedFolder("played"), fresh = temp.path() / "fresh";
    // Both exit codes are kept and checked only after the capture has ended, so no failing check
    // can leave the test with stderr still captured.
    testing::internal::CaptureStderr();
    const int exported =
        Tessa({"--export-progress", file.string(), "--data-dir", played.string(), "--quiet"});
    const int imported =
        Tessa({"--import-progress", file.string(), "--data-dir", fresh.string(), "--quiet"});
    const std::string console = testing::internal::GetCapturedStderr();
    // The quiet flag outlives the run that set it, so it is cleared here for the tests that
    // follow.
    engine::Log::SetQuiet(false);
    EXPECT_EQ(exported, 0);
    EXPECT_EQ(imported, 0);
    EXPECT_EQ(console.find("[log]"), std::string::npos) << console;
}

// Each row breaks one thing in an exported file; the reason names it and nothing changes.
TEST_F(ProgressFileTest, ABadFileIsRefusedWithItsReasonAndChangesNothing) {
    struct Case {
        // Only a part of the message has to match, so a row can give just the words that name the
        // cause.
        const char* reason;
        std::function<void(json&)> breakIt;
    };
    // "Extra" is JSON text inside a JSON string. It is unpacked, edited and packed again, so the
    // file around it stays well formed and only the inner content is wrong.
    auto extra = [](json& f, const std::function<void(json&)>& edit) {
        json map = json::parse(f["record"]["Extra"].get<std::string>());
        edit(map);
        f["record"]["Extra"] = map.dump();
    };
    const std::vector<Case> cases = {
        {"\"format\" is missing", [](json& f) { f.erase("format"); }},
        {"format 3 is not one this version reads", [](json& f) { f["format"] = 3; }},
        {"\"pictures\" is missing", [](json& f) { f.erase("pictures"); }},
        {"the pictures: \"pictures\" is not an array", [](json& f) { f["pictures"] = "all"; }},
        {"the pictures: picture 1: needs",
         [](json& f) {
             // The inner braces make one object inside the array. Messages count pictures from 1,
             // so element 0 is "picture 1".
             f["pictures"] = json::array({{{"name", "Boat"}}});
         }},
        {"the pictures: picture 1: ",
         [](json& f) {
             // The level here is readable JSON but an empty object. The row fixes the picture's
             // number in the message, not the detail after it.
             f["pictures"] = json::array({{{"name", "Boat"}, {"cleared", false}, {"level", "{}"}}});
         }},
        {"\"format\" is \"1\", not a whole number", [](json& f) { f["format"] = "1"; }},
        {"\"record\" is missing", [](json& f) { f.erase("record"); }},
        {"\"record\" is missing", [](json& f) { f["record"] = "text"; }},
        {"the record lacks \"RegisterTime\"", [](json& f) { f["record"] = json::object(); }},
        {"the record lacks \"Extra\"", [](json& f) { f["record"].erase("Extra"); }},
        {"does not read whole: ", [](json& f) { f["record"]["DiamondValue"] = "lots"; }},
        {"DiamondValue", [](json& f) { f["record"]["DiamondValue"] = -5; }},
        {"does not read whole: ", [](json& f) { f["record"]["RegisterTime"] = "yesterday"; }},
        {"does not read whole: ", [](json& f) { f["record"]["Extra"] = "{\"CompLevel\":"; }},
        {"does not read whole: CompLevel",
         [&](json& f) { extra(f, [](json& m) { m["CompLevel"]["levelList"] = "all"; }); }},
        {"does not read whole: CompLevel",
         [&](json& f) {
             // Index 1 is level 1002, so the fault sits behind a sound first entry and a check of
             // the first entry alone would miss it.
             extra(f, [](json& m) { m["CompLevel"]["levelList"][1]["status"] = "cleared"; });
         }},
        {"does not read whole: CompBag",
         [&](json& f) { extra(f, [](json& m) { m["CompBag"] = 7; }); }},
        {"setting \"language\"", [](json& f) { f["settings"]["language"] = 99; }},
        {"setting \"sound\"", [](json& f) { f["settings"]["sound"] = 2; }},
        {"setting \"music\"", [](json& f) { f["settings"]["music"] = true; }},
        {"\"settings\" is not an object", [](json& f) { f["settings"] = "on"; }},
    };
    const json good = ExportedFile();
    const fs::path dir = PlayedFolder("target");
    // Taken once, before any case runs, and compared after the last one, so a change made by any
    // refused import shows up at the end.
    const std::string before = StoreSnapshot(dir);
    for (const Case& c : cases) {
        // Each case edits its own copy, so faults do not add up from row to row.
        json file = good;
        c.breakIt(file);
        try {
            // Parse is called directly to see the reason; the same text then goes through the
            // program for the exit code and the untouched folder. An exception of another type is
            // not caught here and fails the test.
            ProgressFile::Parse(file.dump());
            ADD_FAILURE() << "accepted: " << c.reason;
        } catch (const ProgressFile::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << c.reason << " / " << e.what();
        }
        fs::path path = temp.path() / "bad.json";
        WriteFile(path, file.dump());
        EXPECT_EQ(Tessa({"--import-progress", path.string(), "--data-dir", dir.string()}), 1)
            << c.reason;
    }
    EXPECT_EQ(Tessa({"--import-progress", (temp.path() / "none.json").string(), "--data-dir",
                     dir.string()}),
              1);
    // In turn: nothing at all, text that is not JSON, and valid JSON whose top level is not an
    // object.
    for (const char* text : {"", "not json", "[1, 2]"}) {
        EXPECT_THROW(ProgressFile::Parse(text), ProgressFile::Error) << text;
    }
    // Found by fuzzing: a number beyond double's range.
    EXPECT_THROW(ProgressFile::Parse(testsupport::ReadFixture("app/progress_number_overflow.json")),
                 ProgressFile::Error);
    EXPECT_EQ(StoreSnapshot(dir), before);
}

// What the player is told names the cause: a file nested beyond any progress file (refused
// before it is walked), a folder given as the file, a folder a game is running on.
TEST_F(ProgressFileTest, AnImportThatCannotBeDoneSaysWhy) {
    const fs::path dir = PlayedFolder("target");
    const fs::path deep = temp.path() / "deep.json";
    // The brackets balance, so the depth of 100000 arrays is what has to be refused, not a syntax
    // error.
    WriteFile(deep, R"({"format":1,"record":)" + std::string(100000, '[') +
                        std::string(100000, ']') + "}");
    struct Case {
        fs::path file;
        const char* says;
    } cases[] = {
        {deep, "nested deeper than"},
        {temp.path(), "is a folder, not a progress file"},
    };
    for (const Case& c : cases) {
        std::ostringstream err;
        std::streambuf* was = std::cerr.rdbuf(err.rdbuf());
        const int code = Tessa({"--import-progress", c.file.string(), "--data-dir", dir.string()});
        // The old buffer goes back before the checks, because err is destroyed at the end of each
        // pass and std::cerr must not keep pointing into it.
        std::cerr.rdbuf(was);
        EXPECT_EQ(code, 1) << c.says;
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    }

    fs::path file = temp.path() / "good.json";
    // The export comes before the lock is taken, and the file is a good one, so the lock is the
    // only reason left for the import to fail.
    ASSERT_EQ(Tessa({"--export-progress", file.string(), "--data-dir", dir.string()}), 0);
    engine::DataDirLock running;
    // The lock is held until the test ends. It does not stop StoreSnapshot, which opens the store
    // directly.
    ASSERT_TRUE(running.Take(dir));
    const std::string before = StoreSnapshot(dir);
    EXPECT_EQ(Tessa({"--import-progress", file.string(), "--data-dir", dir.string()}), 1);
    EXPECT_EQ(StoreSnapshot(dir), before);
}

TEST_F(ProgressFileTest, ATimeWrittenForAnotherTimeZoneIsTheSameTime) {
    json file = ExportedFile();
    // 14:15 at +05:00 is 09:15 at +00:00, the moment kRecord gives for both of its times.
    file["record"]["RegisterTime"] = "2026-12-20T14:15:00.1234567+05:00";
    ProgressFile progress = ProgressFile::Parse(file.dump());
    // The two are compared as strings, so Parse must rewrite the time with the offset the exporter
    // used, not merely accept it.
    EXPECT_EQ(json::parse(progress.record)["RegisterTime"], file["record"]["LoginTime"]);
}

TEST_F(ProgressFileTest, ExportWithoutAStoredRecordFails) {
    fs::path file = temp.path() / "out.json";
    EXPECT_EQ(Tessa({"--export-progress", file.string(), "--data-dir",
                     (temp.path() / "missing").string()}),
              1);
    // A failed export must not create the data folder it was asked to read.
    EXPECT_FALSE(fs::exists(temp.path() / "missing"));
    fs::path empty = temp.path() / "empty";
    fs::create_directories(empty);
    EXPECT_EQ(Tessa({"--export-progress", file.string(), "--data-dir", empty.string()}), 1);
    // Checked after both runs: neither the missing folder nor the empty one may leave an output
    // file behind.
    EXPECT_FALSE(fs::exists(file));
}

}  // namespace
