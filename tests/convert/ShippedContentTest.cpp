// The content that ships in assets/: level table and pictures, goods and store catalogue, texts.
// These are the files the game reads; a broken or incomplete one fails here with its name.
#include <gtest/gtest.h>
#include "BuildPaths.h"

#include <fstream>
#include <map>
#include <numeric>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

const std::filesystem::path kAssets = TESSA_SOURCE_ASSETS;

// Read as binary so that the bytes arrive unchanged. A function that returns a value cannot use
// ASSERT, so a missing file is reported with its path and gives an empty string.
std::string Text(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    EXPECT_TRUE(in) << p;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Broken or empty text makes the parser throw, which fails the calling test.
json Json(const std::string& name) {
    return json::parse(Text(kAssets / name));
}

// Empty parts between separators are kept, but an empty part at the very end is dropped: "a", tab,
// tab, "b" gives three parts, while "a", tab gives one. A row whose last translation is missing
// therefore shows up as too few columns.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string part;
    while (std::getline(in, part, sep)) out.push_back(part);
    return out;
}

// Collects the distinct placeholders as a set, so a translation may reorder or repeat them: "{1}
// {0} {0}" and "{0} {1}" give the same result.
std::set<std::string> Placeholders(const std::string& s) {
    static const std::regex re(R"(\{\d+\})");
    std::set<std::string> out;
    for (auto it = std::sregex_iterator(s.begin(), s.end(), re); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

// Key -> the 13 texts of the language table.
std::map<std::string, std::vector<std::string>> LanguageRows() {
    std::vector<std::string> lines = Split(Text(kAssets / "language/Language.txt"), '\n');
    std::map<std::string, std::vector<std::string>> rows;
    // The first two lines are headings and are checked by their own test. If a key occurs twice,
    // the later row replaces the earlier one.
    for (size_t i = 2; i < lines.size(); ++i) {
        std::vector<std::string> cols = Split(lines[i], '\t');
        // Blank lines and rows without a key are skipped. The key itself is left out of the texts,
        // so table column n is found at index n - 1.
        if (!cols.empty() && !cols[0].empty())
            rows[cols[0]] = std::vector<std::string>(cols.begin() + 1, cols.end());
    }
    return rows;
}

}  // namespace

TEST(ShippedContentTest, LevelTableHasThemedTabsWithOneOpeningLevelEach) {
    json levels = Json("data/TableLevel.json").at("list");
    ASSERT_GE(levels.size(), 130u);
    std::map<int, std::vector<json>> tabs;
    int expectedId = 1001;
    for (const json& l : levels) {
        // Ids must run on from 1001 without gaps or repeats, in the order of the table.
        EXPECT_EQ(l.at("ID"), expectedId++);
        EXPECT_EQ(l.at("Address"), "/level/" + std::to_string(l.at("ID").get<int>()));
        // Appending keeps the table's order within a tab, which the check of the tab's first level
        // relies on.
        tabs[l.at("Level").get<int>()].push_back(l);
    }
    ASSERT_GE(tabs.size(), 10u);
    auto rows = LanguageRows();
    for (auto& [tab, list] : tabs) {
        int opening = 0, normal = 0, diamond = 0, video = 0;
        // The main screen names the listed tab's theme in every language.
        std::string tabKey = "tab_name_" + std::to_string(tab);
        // Checked before indexing, because the map's subscript would silently add an empty row for
        // an unknown key.
        ASSERT_TRUE(rows.count(tabKey)) << tabKey;
        ASSERT_EQ(rows[tabKey].size(), 13u) << tabKey;
        for (const std::string& text : rows[tabKey]) EXPECT_FALSE(text.empty()) << tabKey;
        std::set<std::string> subjects;
        for (const json& l : list) {
            // The insert reports false for a subject already seen. The set starts empty for each
            // tab, so two tabs may share a subject.
            EXPECT_TRUE(subjects.insert(l.at("Tip").get<std::string>()).second)
                << "tab " << tab << " has two levels of " << l.at("Tip");
            // The cleared page names the level in every language.
            std::string key = "level_name_" + std::to_string(l.at("ID").get<int>());
            ASSERT_TRUE(rows.count(key)) << key;
            ASSERT_EQ(rows[key].size(), 13u) << key;
            for (const std::string& text : rows[key]) EXPECT_FALSE(text.empty()) << key;
        }
        for (const json& l : list) {
            int type = l.at("Type"), quantity = l.at("Quantity");
            // Each condition adds 0 or 1. A level that fits none of the four, such as type 3 with
            // quantity 0, is counted nowhere, so it cannot help its tab reach the minimums below.
            opening += type == 1 && quantity == 0;
            normal += type == 1 && quantity > 0;
            diamond += type == 2 && quantity > 0;
            video += type == 3 && quantity > 0;  // 0 would show it open before its video
        }
        EXPECT_EQ(opening, 1) << "tab " << tab;
        EXPECT_EQ(list.front().at("Quantity"), 0) << "tab " << tab << " opens with its first level";
        EXPECT_GE(normal, 3) << "tab " << tab;
        EXPECT_GE(diamond, 1) << "tab " << tab;
        EXPECT_GE(video, 1) << "tab " << tab;
    }
    // Ids follow the table's order, so these lines also pin the table's first two levels to tab 1.
    EXPECT_EQ(tabs[1][0].at("ID"), 1001);
    EXPECT_EQ(tabs[1][1].at("ID"), 1002);
    EXPECT_EQ(tabs[1][1].at("Type"), 1);
}

TEST(ShippedContentTest, EveryLevelPictureIsWellFormedAndPieceCountsRise) {
    json levels = Json("data/TableLevel.json").at("list");
    // The whole string has to match: a short form, an upper-case digit or an added alpha pair is
    // rejected.
    static const std::regex fill("#[0-9a-f]{6}");
    std::map<int, std::vector<size_t>> tabs;  // tab -> piece counts in id order
    for (const json& l : levels) {
        // The address "/level/1001" becomes "data/level/1001.json" under the assets.
        std::string name = "data" + l.at("Address").get<std::string>() + ".json";
        json pic = Json(name);
        // Has to stop the test on failure: the subscripts below would add a null member for a
        // missing key instead of reporting it.
        ASSERT_TRUE(pic.contains("Name") && pic.contains("Rect") && pic.contains("Shapes")) << name;
        EXPECT_GT(pic["Rect"]["width"].get<double>(), 0) << name;
        EXPECT_GT(pic["Rect"]["height"].get<double>(), 0) << name;
        for (const json& s : pic["Shapes"]) {
            EXPECT_TRUE(std::regex_match(s.at("Fill").get<std::string>(), fill)) << name;
            // Anything other than a polygon must be an ellipse, so an unknown type fails by name.
            if (s.at("Type") == "Polygon") {
                EXPECT_GE(s.at("Points").size(), 3u) << name;
            } else {
                EXPECT_EQ(s.at("Type"), "Ellipse") << name;
                EXPECT_GT(s.at("rx").get<double>(), 0) << name;
                EXPECT_GT(s.at("ry").get<double>(), 0) << name;
            }
        }
        // One shape in the file is one piece of the picture, so the number of shapes is the piece
        // count.
        tabs[l.at("Level").get<int>()].push_back(pic["Shapes"].size());
    }
    // A gentle start: a few pieces more with each level of the first tab.
    std::vector<size_t> first = tabs[1];
    // The first level has 5 to 8 pieces and each later one adds one or two: after a level of 6 the
    // next has 7 or 8.
    EXPECT_GE(first[0], 5u);
    EXPECT_LE(first[0], 8u);
    EXPECT_LE(first[1], 10u);
    for (size_t i = 1; i < first.size(); ++i) {
        EXPECT_GT(first[i], first[i - 1]) << "level " << 1001 + i;
        EXPECT_LE(first[i], first[i - 1] + 2) << "level " << 1001 + i;
    }
    // Each tab asks for a tenth more pieces than the one before; the last one for 150 and more.
    auto mean = [](const std::vector<size_t>& v) {
        return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    };
    // The map runs in ascending tab number, and the loop starts at the second tab so that there is
    // one before it to compare with. After a tab with a mean of 20 pieces, the next needs a mean
    // of at least 22.
    for (auto it = std::next(tabs.begin()); it != tabs.end(); ++it)
        EXPECT_GE(mean(it->second), mean(std::prev(it)->second) * 1.1) << "tab " << it->first;
    // Here the largest single level of the last tab counts, not the tab's mean.
    EXPECT_GE(*std::max_element(tabs.rbegin()->second.begin(), tabs.rbegin()->second.end()), 150u);
}

TEST(ShippedContentTest, GoodsAndTheStoreCatalogueAgree) {
    json goods = Json("data/TableGoods.json").at("list");
    json store = Json("sdk/store.json").at("products");
    auto rows = LanguageRows();
    std::map<std::string, json> products;
    for (const json& p : store) products[p.at("productId")] = p;
    std::map<std::pair<int, int>, int> kinds;  // (BuyType, GoodsType) -> count
    for (const json& g : goods) {
        int buy = g.at("BuyType"), type = g.at("GoodsType");
        // Counted before the early skip below, so that goods which are not bought from the store
        // still enter the totals at the end.
        ++kinds[{buy, type}];
        EXPECT_TRUE(rows.count(g.at("Tip"))) << g.at("Tip");
        // Goods of another BuyType need no store product, so the price checks do not apply to
        // them.
        if (buy != 1)
            continue;
        EXPECT_TRUE(rows.count(g.at("Unlock"))) << g.at("Unlock");
        // The goods' GooglePlayId is matched with the catalogue's productId. A miss ends the test,
        // since the entry is read right after.
        auto it = products.find(g.at("GooglePlayId"));
        ASSERT_NE(it, products.end()) << g.at("GooglePlayId") << " missing from the store";
        const json& p = it->second;
        EXPECT_GT(p.at("price").get<double>(), 0);
        EXPECT_EQ(p.at("currency").get<std::string>().size(), 3u);
        for (const char* k : {"title", "desc", "showPrice"})
            EXPECT_FALSE(p.at(k).get<std::string>().empty());
        // The shop's price label says the same price as the store.
        EXPECT_EQ(rows[g.at("Unlock")][0], p.at("showPrice")) << g.at("Unlock");
        if (type == 3) {
            EXPECT_GT(g.at("Quantity").get<int>(), 0);
            EXPECT_GT(g.at("EffectValue").get<int>(), 0);
        }
    }
    // The extra parentheses are needed because the preprocessor would otherwise split the macro's
    // arguments at the comma inside the braces. A kind that never occurred reads as 0.
    EXPECT_EQ((kinds[{1, 2}]), 3);  // three diamond packs
    EXPECT_EQ((kinds[{1, 1}]), 1);  // no ads
    EXPECT_EQ((kinds[{1, 3}]), 1);  // month card
    EXPECT_EQ((kinds[{2, 2}]), 1);  // diamonds for a video
}

TEST(ShippedContentTest, EveryTextExistsInAllThirteenLanguagesWithItsPlaceholders) {
    std::vector<std::string> lines = Split(Text(kAssets / "language/Language.txt"), '\n');
    // The two heading lines are indexed directly below, so at least these and one row of text must
    // exist.
    ASSERT_GE(lines.size(), 3u);
    for (int line : {0, 1}) {
        std::vector<std::string> cols = Split(lines[line], '\t');
        // One key column and 13 language columns.
        ASSERT_EQ(cols.size(), 14u) << "line " << line + 1;
        for (size_t i = 1; i < cols.size(); ++i) EXPECT_FALSE(cols[i].empty());
    }
    // Pins the order of the columns at two places. Index 13 is Korean, the same number
    // languageKV.json uses for it in the last test.
    EXPECT_EQ(Split(lines[1], '\t')[2], "简体中文");
    EXPECT_EQ(Split(lines[1], '\t')[13], "한국어");
    auto rows = LanguageRows();
    // Gives the exact placeholders for each key; an empty set means that the text must have none.
    const std::map<std::string, std::set<std::string>> required = {
        {"01_main_title01", {}},
        {"02_setting_language01", {}},
        {"03_shop_buy01", {}},
        {"03_shop_buy04", {}},
        {"03_shop_item01", {}},
        {"03_shop_item02", {}},
        {"03_shop_item03", {"{0}", "{1}"}},
        {"03_shop_item04", {}},
        {"09_common_yes", {}},
        {"09_common_no", {}},
        {"09_common_ok", {}},
        {"09_common_back", {}},
        {"09_common_pop01", {"{0}"}},
        {"09_common_pop02", {}},
        {"09_common_pop03", {}},
        {"09_common_pop04", {}},
        {"09_common_pop05", {}},
        {"09_common_pop06", {}},
        {"09_common_pop07", {"{0}"}},
        {"09_common_pop08", {}},
        {"09_common_pop09", {}},
        {"09_common_pop10", {}},
        {"Exit_Game_tip", {}},
        {"InvalidValue", {}},
        {"Waiting", {}},
        {"NetError", {}},
        {"txt_rating", {}},
        {"rating_thanks", {}},
        {"rating_failed", {}},
        {"PurchasingUnavailable", {}},
        {"ExistingPurchasePending", {}},
        {"ProductUnavailable", {}},
        {"SignatureInvalid", {}},
        {"UserCancelled", {}},
        {"PaymentDeclined", {}},
        {"DuplicateTransaction", {}},
        {"Unknown", {}}};
    for (const auto& [key, holes] : required) {
        auto it = rows.find(key);
        ASSERT_NE(it, rows.end()) << key;
        ASSERT_EQ(it->second.size(), 13u) << key;
        for (size_t lang = 0; lang < 13; ++lang) {
            EXPECT_FALSE(it->second[lang].empty()) << key << " language " << lang + 1;
            // The sets must be equal, so a placeholder too many fails just as a lost one does.
            EXPECT_EQ(Placeholders(it->second[lang]), holes) << key << " language " << lang + 1;
        }
    }
    // Every row keeps the placeholders of its English text in every language.
    for (const auto& [key, texts] : rows)
        for (const std::string& t : texts)
            EXPECT_EQ(Placeholders(t), Placeholders(texts[0])) << key;
}

TEST(ShippedContentTest, DeviceLanguagesMapOntoTheTableColumns) {
    json kv = Json("language/languageKV.json");
    std::set<int> codes;
    for (const auto& [id, list] : kv.items()) {
        int n = std::stoi(id);
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 13);
        // A device code may stand under one language only; a second entry would make the choice of
        // column ambiguous.
        for (const json& c : list) EXPECT_TRUE(codes.insert(c.get<int>()).second) << c;
    }
    // The ids lie between 1 and 13, and there must be 13 entries, as many as the table has text
    // columns.
    EXPECT_EQ(kv.size(), 13u);
    EXPECT_EQ(kv["3"], json::array({41}));   // Traditional Chinese
    EXPECT_EQ(kv["13"], json::array({23}));  // Korean
}
