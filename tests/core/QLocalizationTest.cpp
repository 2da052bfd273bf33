/*
 * Checks how QLocalization parses a tab-separated table, picks a language and looks up texts by
 * key. Parsing fills the language list and the rows; SetLanguage then selects the column that
 * Local reads, and Local falls back to the key when there is no row. The object under test is
 * shared by the whole process, so the fixture empties it before each test, while stored settings
 * start in a fresh folder. The last tests load tables through Init, both shipped ones and broken
 * ones.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/QLocalization.h"
#include "core/QStorage.h"
#include "engine/Resources.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using QCore::QLocalization;

namespace {

// Device-language codes used below.
constexpr int kEnglish = 10, kSpanish = 34, kChineseTraditional = 41, kGerman = 15;

// Column 0 is the key and columns 1 to 3 are the languages, whose ids are the column numbers. The
// second line holds each language's own name. The other rows cover padded keys, line-break tags, a
// blank line, a missing key and rows with too few cells.
const char* kTable =
    "Key\tEnglish\tSimplified\tTraditional\r\n"
    "LanguageName\tEnglish\t简体中文\r\n"
    "  greet \tHello\t你好\t你好!\r\n"
    "two\tone<br/>two\t一<br/>二\t\r\n"
    "\r\n"
    "\tno key\r\n"
    "short\tonly English\r\n"
    "fmt\t{0} of {1}\t{1}/{0}\r\n";

class QLocalizationTest : public ::testing::Test {
  protected:
    // Rows and the chosen language would otherwise carry over from the test before, since I()
    // returns the same object each time.
    QLocalizationTest() {
        loc.languageItems.clear();
        loc.LangList.clear();
        loc.languageKV.clear();
        loc.CurrentLanguageId = 0;
        loc.StorageKey = "tessa_language";
    }
    testsupport::HeadlessEngine engine;  // stored settings in a fresh folder
    QLocalization& loc = QLocalization::I();
};

}  // namespace

TEST_F(QLocalizationTest, TableParsing) {
    loc.ParseLanguageTable(kTable);
    ASSERT_EQ(loc.LangList.size(), 3u);
    EXPECT_EQ(loc.LangList[1].Id, 2);
    EXPECT_EQ(loc.LangList[1].Desc, "Simplified");
    EXPECT_EQ(loc.LangList[1].LanguageName, "简体中文");
    EXPECT_EQ(loc.LangList[2].LanguageName, "");  // the names line is shorter

    EXPECT_EQ(loc.Local("greet"), "  greet ");  // no language yet: column 0 as written
    loc.SetLanguage(1);
    struct Case {
        int language;
        const char* key;
        const char* text;
    };
    // A cell that exists but is empty gives an empty text, as for "two" in language 3. A row that
    // ends before the language's column gives the text it does have, as for "short".
    const Case cases[] = {
        {1, "greet", "Hello"},
        {3, "greet", "你好!"},  // trimmed key, no stray CR
        {1, "two", "one\ntwo"},
        {2, "two", "一\n二"},
        {3, "two", ""},
        {1, "missing", "missing"},  // an empty cell stays empty
        {1, "", ""},
        {3, "short", "only English"},
        {2, "fmt", "{1}/{0}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        loc.SetLanguage(c.language);
        EXPECT_EQ(loc.Local(c.key), c.text);
    }
    loc.SetLanguage(1);
    EXPECT_EQ(loc.Local("fmt", 3, "five"), "3 of five");
    // The text has no placeholder, so the extra argument is ignored.
    EXPECT_EQ(loc.Local("greet", 1), "Hello");
    // The row with text but no key must not be stored, or an empty key would find it.
    EXPECT_FALSE(loc.languageItems.count(""));
}

TEST_F(QLocalizationTest, TableEdgeShapes) {
    loc.ParseLanguageTable("Key\tEnglish\n");  // two lines only (the second empty)
    EXPECT_TRUE(loc.LangList.empty());
    loc.ParseLanguageTable(
        "Key\tEnglish\t\tGerman\nLanguageName\tEnglish\t\tDeutsch\nk\ta\tb\tc\n");
    EXPECT_EQ(loc.LangList.size(), 1u);  // the list ends at the first empty column
    // Both containers are emptied by hand so that the third table is checked on its own.
    loc.LangList.clear();
    loc.languageItems.clear();
    loc.ParseLanguageTable("Key\tA\tB\nLanguageName\tA\tB\nk\tx\n");
    loc.SetLanguage(2);
    EXPECT_EQ(loc.Local("k"), "x");      // the row has no column 2
    EXPECT_EQ(loc.Local("{0}"), "{0}");  // a missing key is the key, not a format
}

// An unknown id must change neither the current language nor the stored choice, which SetLanguage
// writes along with it.
TEST_F(QLocalizationTest, SetLanguageIgnoresUnknownIds) {
    loc.ParseLanguageTable(kTable);
    loc.SetLanguage(2);
    loc.SetLanguage(99);
    EXPECT_EQ(loc.CurrentLanguageId, 2);
    EXPECT_EQ(QCore::QStorage::I().getInt("tessa_language", 0), 2);
}

TEST_F(QLocalizationTest, FirstLaunchFollowsTheDeviceLaterLaunchesTheStoredChoice) {
    EXPECT_EQ(loc.GetCurrentLanguage(kChineseTraditional), 3);  // no device-language file
    // The first call sets this flag, and from then on the stored choice counts.
    EXPECT_EQ(QCore::QStorage::I().getInt(QLocalization::ResetKey, 0), 1);
    QCore::QStorage::I().setInt("tessa_language", 2);
    EXPECT_EQ(loc.GetCurrentLanguage(kEnglish), 2);
    // A stored 0 means no choice, so the device language decides again: German gives 8.
    QCore::QStorage::I().setInt("tessa_language", 0);
    EXPECT_EQ(loc.GetCurrentLanguage(kGerman), 8);

    QCore::QStorage::I().setInt(QLocalization::ResetKey, 0);
    QCore::QStorage::I().setInt("tessa_language", 4);  // ignored until the flag is set
    // Keys are language ids and values are lists of device codes, written as numbers or strings.
    // Code 15 stands under both 5 and 7, and the earlier entry wins.
    loc.ParseLocalLanguage(R"({"5": [10, "15"], "7": [15], "5": [34]})");
    ASSERT_EQ(loc.languageKV.size(), 2u);
    EXPECT_EQ(loc.languageKV[0].first, 5);
    EXPECT_EQ(loc.GetCurrentLanguage(kGerman), 5);  // the file wins over the fixed mapping
    // The call before has set the flag again; without clearing it the stored 4 would be used.
    QCore::QStorage::I().setInt(QLocalization::ResetKey, 0);
    EXPECT_EQ(loc.GetCurrentLanguage(kSpanish), 5);  // the repeated "5" was dropped
}

TEST_F(QLocalizationTest, MatchSystemLanguageTable) {
    // Pairs of device code and expected language id. Several codes may share an id, as 6 and 40
    // do.
    const std::pair<int, int> cases[] = {{6, 2},   {40, 2},  {41, 3},  {22, 4}, {34, 5},
                                         {28, 6},  {14, 7},  {15, 8},  {30, 9}, {20, 10},
                                         {39, 11}, {21, 12}, {23, 13}, {10, 1}, {42, 1}};
    for (auto [device, id] : cases)
        EXPECT_EQ(QLocalization::MatchSystemLanguage(device), id) << device;
    EXPECT_EQ(QLocalization::LanguageCode("ChineseTraditional"), 41);
    // An unknown name gives 42, which the table above maps to language 1, so such a device ends up
    // in English.
    EXPECT_EQ(QLocalization::LanguageCode("Klingon"), 42);
}

TEST_F(QLocalizationTest, InitReadsTheShippedFiles) {
    // Both errors belong to the second Init below, which names files that do not exist.
    testsupport::ExpectError("device-language file language/Nothing not found");
    testsupport::ExpectError("language table language/Nothing not found or unreadable");
    loc.Init("language/Language", "language/languageKV", "tessa_language", kGerman);
    EXPECT_EQ(loc.LangList.size(), 13u);
    EXPECT_EQ(loc.CurrentLanguageId, 8);
    EXPECT_EQ(loc.Local("02_setting_language01"), "Sprache");

    loc.Init("language/Nothing", "language/Nothing", "tessa_language", kGerman);
    EXPECT_TRUE(loc.LangList.empty());
    EXPECT_EQ(loc.CurrentLanguageId, 8);  // nothing to switch to
    // The failed load has dropped the earlier rows too, so the key itself comes back.
    EXPECT_EQ(loc.Local("02_setting_language01"), "02_setting_language01");
}

TEST_F(QLocalizationTest, OnlyPlainPlaceholdersAreFilled) {
    testsupport::ExpectError("text of key 'k' does not fit its arguments");
    testsupport::ExpectError("text of key 'k' has a placeholder other than {N}");
    struct Case {
        const char* text;
        const char* result;  // the text itself: refused or not fitting, logged under its key
    };
    // The huge width and precision must be refused, not carried out, or one table cell could ask
    // for a text of almost a billion characters. Nested, unnumbered and named placeholders, long
    // indexes and stray braces also leave the text as written.
    const Case cases[] = {
        {"{0} of {1}", "7 of x"},
        {"[{0:>3}]", "[  7]"},
        {"{0:03d}{1:>2}", "007 x"},
        {"{{0}} {0}", "{0} 7"},
        {"{0:999999999}", "{0:999999999}"},
        {"{0:.999999999}", "{0:.999999999}"},
        {"{0:{1}}", "{0:{1}}"},
        {"{}", "{}"},
        {"{x}", "{x}"},
        {"{123}", "{123}"},
        {"{0", "{0"},
        {"0}", "0}"},
        {"{0:>>>>>>>>>>>>9}", "{0:>>>>>>>>>>>>9}"},
        {"{5}", "{5}"},  // no such argument
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The row "k" of the case before has to go, so that the lookup finds this case's text.
        loc.languageItems.clear();
        loc.ParseLanguageTable(std::string("Key\tEnglish\nLanguageName\tEnglish\nk\t") + c.text +
                               "\n");
        loc.SetLanguage(1);
        testsupport::LogCapture logs;
        EXPECT_EQ(loc.Local("k", 7, "x"), c.result);
        // A text that comes back unchanged counts as refused. This works because none of the cases
        // that are filled in yields its own pattern.
        bool refused = std::string(c.text) == c.result;
        EXPECT_EQ(logs.Contains(engine::LogLevel::Error, "key 'k'"), refused);
    }
}

TEST_F(QLocalizationTest, AnEmptyOrUnreadableTableIsLoggedByName) {
    testsupport::ExpectError("device-language file language/languageKV not found");
    testsupport::ExpectError("holds no languages: texts show as their keys");
    testsupport::ExpectError("not found or unreadable");
    testsupport::TempDir assets;
    // A directory with the table's file name exists but cannot be read as text, which gives the
    // unreadable case without touching permissions.
    std::filesystem::create_directories(assets.path() / "language" / "Unreadable.txt");
    std::ofstream(assets.path() / "language" / "Empty.txt").close();
    // The header has the key column alone, so the file reads well but offers no language.
    std::ofstream(assets.path() / "language" / "NoLanguages.txt") << "Key\nLanguageName\nk\tx\n";
    // The resource root is shared by the process, so it is kept here and put back at the end for
    // later tests.
    auto root = engine::Resources::Root();
    engine::Resources::SetRoot(assets.path());
    for (const char* name :
         {"language/Empty", "language/Unreadable", "language/NoLanguages", "language/Missing"}) {
        SCOPED_TRACE(name);
        testsupport::LogCapture logs;
        loc.Init(name, "language/languageKV", "tessa_language", kGerman);
        // The message must name the table in all four situations: empty, unreadable, without
        // languages and absent.
        EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, std::string("language table ") + name));
        EXPECT_EQ(loc.Local("02_setting_language01"), "02_setting_language01");
    }
    engine::Resources::SetRoot(root);
}
