/*
 * Loads the tables, texts, level pictures, store products and UI packages and collects what is
 * wrong with them as lines of text, going on after a problem where it can. Run reads the level and
 * goods tables once and passes the records to the checks, which append to one list; Main prints
 * that list and turns it into an exit code. The text check fills the shared QLocalization object
 * and the store check compares prices with it, so the texts must come first. A smaller check looks
 * only at language data that is already loaded.
 */
#include "app/AssetCheck.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "app/FrameCutAllowance.h"
#include "app/LevelRules.h"
#include "app/UIRegistry.h"
#include "core/QLocalization.h"
#include "engine/JsonDepth.h"
#include "engine/Resources.h"
#include "engine/Teardown.h"
#include "fx/ClickSkeletalNode.h"
#include "gui/Package.h"
#include "gui/TypeScale.h"
#include "puzzle/FrameCutCheck.h"
#include "puzzle/LevelPicture.h"
#include "puzzle/PictureGeometryCheck.h"
#include "puzzle/PictureLookCheck.h"
#include "tables/GoodsBuy.h"
#include "tables/GoodsType.h"
#include "tables/LevelType.h"
#include "tables/TableGameCfg.h"
#include "tables/TableGoods.h"
#include "tables/TableLevel.h"
#include "ui/KITEConfig.h"

namespace {

using nlohmann::json;
using Problems = std::vector<std::string>;

// A shipped JSON text, refused (thrown) when nested too deep to walk safely.
json Parse(const std::string& text) {
    // The depth is measured on the raw text, before json::parse builds a tree that other code
    // would walk recursively. The check returns a message when the text is refused and nothing
    // otherwise.
    if (auto tooDeep = engine::JsonDepth::Check(text))
        throw std::runtime_error(*tooDeep);
    return json::parse(text);
}

// A table's "list" as records, or a problem.
template <class T>
std::vector<T> ReadTable(const std::string& name, Problems& problems) {
    // One bad row ends the reading but keeps the rows before it. If the third of five rows throws,
    // the result is two records and one problem, and the later checks work on those two.
    std::vector<T> out;
    auto text = engine::Resources::LoadText(name);
    if (!text || text->empty()) {
        problems.push_back(name + ": missing or empty");
        return out;
    }
    try {
        json doc = Parse(*text);
        for (const json& row : doc.at("list")) out.push_back(T::FromJson(row));
    } catch (const std::exception& e) {
        problems.push_back(name + ": " + e.what());
    }
    return out;
}

// An empty table gives this one problem and ends the check; otherwise the guided levels and the
// flat-side allowances would be reported too, all for the same cause.
void CheckLevels(const std::vector<Table::TableLevel>& levels, Problems& problems) {
    if (levels.empty()) {
        problems.push_back("data/TableLevel: no levels");
        return;
    }
    std::map<int, int> openings;  // tab -> opening levels
    // Points into the levels vector, which stays unchanged for the whole check.
    std::map<int, const Table::TableLevel*> byId;
    FrameCutAllowance flatSides = FrameCutAllowance::Load(problems);
    for (const auto& l : levels) {
        std::string where = "level " + std::to_string(l.ID) + ": ";
        // emplace leaves an existing entry alone, so for a repeated id the map keeps the first
        // record, and that is the one the guided-level test below looks at.
        if (!byId.emplace(l.ID, &l).second)
            problems.push_back(where + "id used twice");
        // Adds 1 for an opening level and 0 for another. The += also creates the entry of a tab
        // that has none, so such a tab reaches the loop below with count 0 and is reported.
        openings[l.Level] +=
            l.Type == static_cast<int>(Table::LevelType::Normal) && l.Quantity == 0;
        LevelPictureData pic = LevelPicture::Load(l.Address, false);
        // The steps depend on each other: only a picture that was read is built, and only one that
        // builds goes to the geometry, look and flat-side checks. A broken picture therefore gives
        // one problem here instead of a trail of them.
        if (!pic.ok())
            problems.push_back(where + LevelPicture::ResourceName(l.Address) + ": " + pic.error);
        else if (!LevelPicture::ToVectorPicture(pic))
            problems.push_back(where + "the picture does not build");
        else {
            PictureGeometryCheck::Check(pic, where, problems);
            PictureLookCheck::Check(pic, l.Level, where, problems);
            flatSides.Check(l.ID, FrameCutCheck::Find(pic), where, problems);
        }
    }
    // Has to follow the loop, because which allowances were used is known only after the pictures
    // have been checked.
    flatSides.CheckAllUsed(problems);
    for (auto [tab, count] : openings)
        if (count != 1)
            problems.push_back("tab " + std::to_string(tab) + ": " + std::to_string(count) +
                               " opening levels (Type 1, Quantity 0), expected 1");
    // A missing id, another tab and another type all end in the same message, since each breaks
    // the same rule.
    for (int guided : {1001, 1002}) {
        auto it = byId.find(guided);
        if (it == byId.end() || it->second->Level != 1 ||
            it->second->Type != static_cast<int>(Table::LevelType::Normal))
            problems.push_back("level " + std::to_string(guided) +
                               ": the guided level must be a normal level of tab 1");
    }
}

// Collects the different numbers in braces, so order and repeats do not matter: "{1} of {0}, {0}"
// gives 0 and 1. Braces around anything but digits are ignored.
std::set<int> Placeholders(const std::string& text) {
    static const std::regex re(R"(\{(\d+)\})");
    std::set<int> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it)
        out.insert(std::stoi((*it)[1]));
    return out;
}

// The numbers must be exactly 0 to holes - 1. With holes = 2, "{1}/{0}" passes, while "{1}/{2}"
// fails although it has two placeholders. A missing key is reported once, not once for each
// language.
void CheckKey(const QCore::QLocalization& loc, const std::string& key, int holes,
              Problems& problems) {
    auto it = loc.languageItems.find(key);
    if (it == loc.languageItems.end()) {
        problems.push_back("language/Language: key \"" + key + "\" missing");
        return;
    }
    std::set<int> want;
    for (int i = 0; i < holes; ++i) want.insert(i);
    for (const auto& lang : loc.LangList) {
        std::string where = "language/Language: \"" + key + "\" in " + lang.Desc + ": ";
        // The language's Id is used directly as the column in the key's row. A row too short to
        // have that column is reported as empty, just like a blank text.
        size_t col = static_cast<size_t>(lang.Id);
        if (col >= it->second.size() || it->second[col].empty()) {
            problems.push_back(where + "empty");
        } else if (Placeholders(it->second[col]) != want) {
            problems.push_back(where + "needs exactly " + std::to_string(holes) +
                               " placeholder(s) {0}...");
        }
    }
}

// Shared by the full check and the one on loaded language data, so both expect the same count. It
// has to change together with the language table.
constexpr std::size_t kLanguages = 13;

void CheckLanguageCount(const QCore::QLocalization& loc, Problems& problems) {
    if (loc.LangList.size() != kLanguages)
        problems.push_back("language/Language: " + std::to_string(loc.LangList.size()) +
                           " languages, expected " + std::to_string(kLanguages));
}

// Every text the checks above do not hold to a count keeps its English placeholders.
void CheckPlaceholders(const QCore::QLocalization& loc, const std::set<std::string>& checked,
                       Problems& problems) {
    // Copied into an ordered map so that the problems come out in the order of the keys.
    const std::map<std::string, std::vector<std::string>> sorted(loc.languageItems.begin(),
                                                                 loc.languageItems.end());
    for (const auto& [key, texts] : sorted) {
        // Keys in checked were already held to a fixed count by CheckKey and would be reported
        // twice. A row with fewer than two columns has no English text, which is column 1, to
        // compare with.
        if (checked.count(key) || texts.size() < 2)
            continue;
        const std::set<int> english = Placeholders(texts[1]);
        for (const auto& lang : loc.LangList) {
            const size_t col = static_cast<size_t>(lang.Id);
            // A row that ends before this column is passed over. A blank text has no placeholders,
            // so it is reported only when the English text has some.
            if (col < texts.size() && Placeholders(texts[col]) != english) {
                problems.push_back("language/Language: \"" + key + "\" in " + lang.Desc +
                                   ": not the placeholders of its English text");
                // One problem is enough for a key; the remaining languages are not looked at.
                break;
            }
        }
    }
}

// Letters only: "Chinese (Simplified)" and "ChineseSimplified" name one language.
std::string Letters(const std::string& name) {
    // Upper and lower case stay different; spaces, brackets and digits are dropped. The cast is
    // needed because isalpha is undefined for negative values, which a plain char can have for
    // bytes outside ASCII.
    std::string out;
    for (char c : name)
        if (std::isalpha(static_cast<unsigned char>(c)))
            out += c;
    return out;
}

// Each device language picks one language, each language is picked by one at least, and its
// first names the language of its column.
void CheckDeviceLanguages(const QCore::QLocalization& loc, Problems& problems) {
    std::map<int, int> picked;  // device language -> language
    std::set<int> languages;
    for (const auto& [id, codes] : loc.languageKV) {
        const std::string where = "language/languageKV: language " + std::to_string(id);
        // Ids count from 1. With 13 languages, 0 and 14 are both reported, and the continue keeps
        // them away from the LangList lookup below.
        if (id < 1 || id > static_cast<int>(loc.LangList.size())) {
            problems.push_back(where + " is not in the language table");
            continue;
        }
        languages.insert(id);
        // emplace keeps the first language that claimed a code, so each later claim is reported
        // against that first one. If 1, 2 and 3 list the same code, the problems name 1 and 2,
        // then 1 and 3.
        for (int code : codes)
            if (auto [it, fresh] = picked.emplace(code, id); !fresh)
                problems.push_back("language/languageKV: device language " + std::to_string(code) +
                                   " picks languages " + std::to_string(it->second) + " and " +
                                   std::to_string(id));
        // The list counts from 0 and the ids from 1, so language 1 is LangList[0]. The range test
        // above keeps the index valid.
        const std::string& desc = loc.LangList[static_cast<size_t>(id - 1)].Desc;
        // Only the first code has to name the language itself; further codes may be other device
        // languages that fall back to it.
        if (!codes.empty() &&
            Letters(QCore::QLocalization::LanguageCodeName(codes.front())) != Letters(desc))
            problems.push_back(where + " (" + desc + ") is first picked by device language " +
                               std::to_string(codes.front()) + " (" +
                               QCore::QLocalization::LanguageCodeName(codes.front()) + ")");
    }
    // An empty map is reported once by CheckTexts. Going on would add one more problem for every
    // language.
    if (loc.languageKV.empty())
        return;
    for (const auto& lang : loc.LangList)
        if (!languages.count(lang.Id))
            problems.push_back("language/languageKV: language " + std::to_string(lang.Id) + " (" +
                               lang.Desc + ") is picked by no device language");
}

void CheckTexts(const std::vector<Table::TableLevel>& levels,
                const std::vector<Table::TableGoods>& goods, Problems& problems) {
    auto& loc = QCore::QLocalization::I();
    loc.LoadLanguageAssert("language/Language");
    loc.LoadLocalLanguage("language/languageKV");
    CheckLanguageCount(loc, problems);
    for (const auto& lang : loc.LangList)
        if (lang.LanguageName.empty())
            problems.push_back("language/Language: language " + std::to_string(lang.Id) +
                               " has no name on line 2");
    std::set<std::string> checked;
    // Records the key as well as checking it. CheckPlaceholders skips the recorded keys, so it has
    // to run after the last call of this lambda.
    auto check = [&](const std::string& key, int holes) {
        checked.insert(key);
        CheckKey(loc, key, holes, problems);
    };
    for (const auto& [key, holes] : AssetCheck::TextKeys()) check(key, holes);
    // The main screen names each tab, the cleared page each level.
    std::set<int> tabs;
    for (const auto& l : levels) {
        // insert reports true only for the first level of a tab, so each tab name is checked once
        // however many levels the tab has.
        if (tabs.insert(l.Level).second)
            check("tab_name_" + std::to_string(l.Level), 0);
        check("level_name_" + std::to_string(l.ID), 0);
    }
    for (const auto& g : goods) {
        // A title may show the quantity or not; a price label shows none.
        auto tip = loc.languageItems.find(g.Tip);
        // The English title sets the rule for the other languages: with a placeholder in it each
        // must have exactly {0}, without one they must have none. A missing key counts as 0 here,
        // and CheckKey then reports it as missing.
        int holes = tip != loc.languageItems.end() && tip->second.size() > 1 &&
                            !Placeholders(tip->second[1]).empty()
                        ? 1
                        : 0;
        check(g.Tip, holes);
        // Only cash articles are held to a price label; for the other ways of buying, the Unlock
        // field is not looked up.
        if (g.BuyType == static_cast<int>(Table::GoodsBuy::Cash))
            check(g.Unlock, 0);
    }
    CheckPlaceholders(loc, checked, problems);
    if (loc.languageKV.empty())
        problems.push_back("language/languageKV: missing or empty");
    CheckDeviceLanguages(loc, problems);
}

// The shop sells three diamond packs, the end of ads and the month card, and gives diamonds
// for a video; the month card window and the video reward each find theirs by its kind.
void CheckGoodsKinds(const std::vector<Table::TableGoods>& goods, Problems& problems) {
    using Table::GoodsBuy, Table::GoodsType;
    // A pair of buying way and goods type, with the exact number of records that must have it. Too
    // many is reported as well as too few.
    struct Kind {
        GoodsBuy buy;
        GoodsType type;
        int count;
        const char* name;
    };
    for (const Kind& k : {Kind{GoodsBuy::Cash, GoodsType::Diamond, 3, "diamond packs"},
                          Kind{GoodsBuy::Cash, GoodsType::NoAd, 1, "no-ads articles"},
                          Kind{GoodsBuy::Cash, GoodsType::MonthCard, 1, "month cards"},
                          Kind{GoodsBuy::WatchAd, GoodsType::Diamond, 1, "diamonds for a video"}}) {
        const auto n = std::count_if(goods.begin(), goods.end(), [&](const Table::TableGoods& g) {
            return g.BuyType == static_cast<int>(k.buy) && g.GoodsType == static_cast<int>(k.type);
        });
        if (n != k.count)
            problems.push_back("data/TableGoods: " + std::to_string(n) + " " + k.name +
                               ", expected " + std::to_string(k.count));
    }
}

// A cash article as the store sells it: the shop's price label says the store's price, and a
// month card gives diamonds on some days.
void CheckCashGoods(const Table::TableGoods& g, const json& product, Problems& problems) {
    const std::string where = "goods " + std::to_string(g.ProductId) + ": ";
    const auto& items = QCore::QLocalization::I().languageItems;
    const auto label = items.find(g.Unlock);
    // Cannot fail on a missing field: CheckStore has already read showPrice as text from every
    // product and gives up before this call if one lacks it.
    const std::string price = product.at("showPrice").get<std::string>();
    // Compares with the English label in column 1. A label that is missing is passed over, because
    // CheckTexts has already reported it.
    if (label != items.end() && label->second.size() > 1 && label->second[1] != price)
        problems.push_back(where + "the price label \"" + g.Unlock + "\" says \"" +
                           label->second[1] + "\", the store \"" + price + "\"");
    if (g.GoodsType == static_cast<int>(Table::GoodsType::MonthCard) &&
        (g.Quantity <= 0 || g.EffectValue <= 0))
        problems.push_back(where +
                           "a month card needs days (Quantity) and diamonds a day "
                           "(EffectValue) above 0");
}

void CheckStore(const std::vector<Table::TableGoods>& goods, Problems& problems) {
    CheckGoodsKinds(goods, problems);
    std::map<std::string, json> products;
    try {
        auto text = engine::Resources::LoadText("sdk/store");
        if (!text)
            throw std::runtime_error("missing");
        const json doc = Parse(*text);
        for (const json& p : doc.at("products")) {
            // Stored before its values are looked at, so a product with, say, an empty title gets
            // one problem here and is still found by the goods that name it.
            products[p.at("productId").get<std::string>()] = p;
            // Values that are present but unusable are listed one by one. A field that is missing
            // or of the wrong type throws instead and ends the reading. The currency must have
            // three characters, as in "EUR".
            if (p.at("price").get<double>() <= 0 ||
                p.at("currency").get<std::string>().size() != 3 ||
                p.at("showPrice").get<std::string>().empty() ||
                p.at("title").get<std::string>().empty() || p.at("desc").get<std::string>().empty())
                problems.push_back("sdk/store: product " + p.at("productId").get<std::string>() +
                                   " lacks a price, currency, price text, title or description");
        }
    } catch (const std::exception& e) {
        problems.push_back(std::string("sdk/store: ") + e.what());
        // Stops here because the products are only partly read; comparing the goods with them
        // would report articles as absent that merely come later in the text.
        return;
    }
    for (const auto& g : goods) {
        if (g.BuyType != static_cast<int>(Table::GoodsBuy::Cash))
            continue;
        auto it = products.find(g.GooglePlayId);
        if (it == products.end())
            problems.push_back("goods " + std::to_string(g.ProductId) + ": product \"" +
                               g.GooglePlayId + "\" is not in sdk/store");
        else
            CheckCashGoods(g, it->second, problems);
    }
}

// Every text of a package is shown at the type scale's smallest size or larger.
void CheckTextSizes(const std::string& name, const json& node, const std::string& where,
                    Problems& problems) {
    // Plain values have nothing below them and end the recursion.
    if (!node.is_object() && !node.is_array())
        return;
    // The problem names the path of the object that holds the size: a size too small in the first
    // element of "items" is reported at /items/0. A fontSize that is not a number is passed over.
    if (node.is_object() && node.contains("fontSize") && node["fontSize"].is_number() &&
        node["fontSize"].get<float>() < gui::TypeScale::kSmallest)
        problems.push_back(name + ": " + where + ": font size " + node["fontSize"].dump() +
                           " is below " + std::to_string(int(gui::TypeScale::kSmallest)));
    // Visits every member or element, whatever its name. The choice inside matters: the library's
    // iterators have key() only for objects and can be subtracted only for arrays, and the wrong
    // one throws.
    for (auto it = node.begin(); it != node.end(); ++it)
        CheckTextSizes(
            name, *it,
            where + "/" + (node.is_object() ? it.key() : std::to_string(it - node.begin())),
            problems);
}

// Works in two passes: first every package file in the folder is loaded, then the windows,
// components and preloaded packages of KITEConfig are looked up among them. A package that nothing
// asks for is still checked.
void CheckPackages(Problems& problems) {
    UIRegistry::AddGameRows();  // the game's windows and components are rows too
    std::map<std::string, gui::Package*> loaded;
    std::filesystem::path dir = engine::Resources::Root() / "kite";
    std::error_code ec;
    // With an error code the iterator does not throw for a folder that cannot be opened; the loop
    // is then empty and each needed package is reported as missing.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() != ".json")
            continue;
        std::string name = "kite/" + entry.path().stem().string();
        try {
            // Drops a package already registered under this name, so that the file's own text is
            // what gets checked.
            gui::Package::RemovePackage(entry.path().stem().string());
            const std::string text = *engine::Resources::LoadText(name);
            loaded[entry.path().stem().string()] = gui::Package::AddPackageFromText(text, name);
            CheckTextSizes(name, json::parse(text), "", problems);
        } catch (const std::exception& e) {
            problems.push_back(e.what());
            // Null marks a package whose file is there but was refused. Its error is already in
            // the list, so the lookups below say nothing about its items.
            loaded[entry.path().stem().string()] = nullptr;
        }
    }
    // Tells three cases apart: no such file, a file that was refused (silent) and a package
    // without the item. An empty item asks for the package alone.
    auto need = [&](const std::string& pkg, const std::string& item) {
        auto it = loaded.find(pkg);
        if (it == loaded.end())
            problems.push_back("kite/" + pkg + ": package missing" +
                               (item.empty() ? "" : " (needed for " + item + ")"));
        else if (it->second && !item.empty() && !it->second->HasItem(item))
            problems.push_back("kite/" + pkg + ": no item \"" + item + "\"");
    };
    // Keeps what follows the slash, so "kite/main" becomes "main". Without a slash find returns
    // npos, npos + 1 wraps to 0 and the whole name is used.
    for (const auto& p : KITEConfig::PrePackages) need(p.substr(p.find('/') + 1), "");
    for (const auto* list : {&KITEConfig::LoadingCfgs, &KITEConfig::AllUIWindows})
        for (const auto& w : *list) need(w.packageName, w.uiName);
    for (const auto& c : KITEConfig::AllUIComps) need(c.pkgName, c.resName);
}

// Tuning values that could never finish a level (a pop-out of no length, a home turn that never
// arrives, coasting for ever) or that read wrongly in the puzzle.
void CheckTuning(Problems& problems) {
    const auto text = engine::Resources::LoadText("data/TableGameCfg");
    Table::TableGameCfg cfg;
    try {
        // A missing text becomes an empty one, which json::parse refuses by throwing, so it takes
        // the same way out as a malformed table.
        const json doc = Parse(text.value_or(""));
        cfg = Table::TableGameCfg::FromJson(doc.at("list").at(0));
    } catch (const std::exception&) {
        return;  // reported by the table check
    }
    // An interval whose ends can each be left out. Size has an open lower end and a closed upper
    // one, so 0 is refused and 1 is accepted.
    struct Range {
        const char* field;
        float value, lo, hi;
        bool loOpen, hiOpen;
    };
    // Stands for no upper limit. Infinity is still greater than this value and is reported.
    constexpr float big = std::numeric_limits<float>::max();
    const Range ranges[] = {
        {"HintTime", cfg.HintTime, 0, big, false, false},
        {"Size", cfg.Size, 0, 1, true, false},
        {"ClearedCheckAngle", cfg.ClearedCheckAngle, 0, 180, true, true},
        {"ClearedAngleSpeed", cfg.ClearedAngleSpeed, 0, 180, true, false},
        {"RotateCheckAngle", cfg.RotateCheckAngle, 0, big, true, false},
        {"Z2XWaitTime", cfg.Z2XWaitTime, 0, big, false, false},
        {"RestTime", cfg.RestTime, 0, big, false, false},
        {"RotationalInertia", cfg.RotationalInertia, 0, 1, false, true},
        {"UnitAngle", cfg.UnitAngle, 0, big, true, false},
        {"ShakeWaitTime", cfg.ShakeWaitTime, 0, big, false, false},
        {"ShakeTime", cfg.ShakeTime, 0, big, true, false},
        {"ShakeEndTime", cfg.ShakeEndTime, 0, big, false, false},
        {"ShakeRateTime", cfg.ShakeRateTime, 0, 1, false, true},
        {"ShinySpeed", cfg.ShinySpeed, 0, big, false, false},
        {"ShinyTime", cfg.ShinyTime, 0, big, false, false},
        {"ShinyBrightness", cfg.ShinyBrightness, 0, 1, false, false},
    };
    for (const Range& r : ranges) {
        // Written as negated comparisons so that NaN is caught: it fails every comparison, which
        // makes both flags true. For RotationalInertia, from 0 up to but not including 1, the
        // value 1 sets only above.
        const bool below = r.loOpen ? !(r.value > r.lo) : !(r.value >= r.lo);
        const bool above = r.hiOpen ? !(r.value < r.hi) : !(r.value <= r.hi);
        if (!below && !above)
            continue;
        std::ostringstream line;
        line << "data/TableGameCfg: " << r.field << " = " << r.value << " is outside "
             << (r.loOpen ? "(" : "[") << r.lo << ", ";
        // The placeholder for no limit is printed as "..." instead of a very long number.
        if (r.hi == big)
            line << "...)";
        else
            line << r.hi << (r.hiOpen ? ")" : "]");
        problems.push_back(line.str());
    }
}

}  // namespace

// Loads nothing itself: it judges the language data as it is at the time of the call. Missing keys
// are folded into one line with their number and the first key, and empty texts or wrong
// placeholders are not looked for.
std::vector<std::string> AssetCheck::LoadedLanguageProblems() {
    const auto& loc = QCore::QLocalization::I();
    Problems problems;
    CheckLanguageCount(loc, problems);
    int missing = 0;
    std::string first;
    for (const auto& [key, holes] : TextKeys()) {
        if (loc.languageItems.count(key))
            continue;
        if (missing++ == 0)
            first = key;
    }
    if (missing > 0)
        problems.push_back("language/Language: " + std::to_string(missing) +
                           " of the game's text keys missing (the first: \"" + first +
                           "\"); they show as their keys");
    return problems;
}

// The number beside each key is how many placeholders its text must have in every language: 2
// means {0} and {1}. The list is built on the first call and lives until the program ends, so the
// reference stays valid. A key added here is covered by both language checks.
const std::vector<std::pair<std::string, int>>& AssetCheck::TextKeys() {
    static const std::vector<std::pair<std::string, int>> keys = {
        {"01_main_title01", 0},
        {"04_loading_tip", 0},
        {"02_setting_language01", 0},
        {"03_shop_buy01", 0},
        {"03_shop_buy04", 0},
        {"03_shop_item01", 0},
        {"03_shop_item02", 0},
        {"03_shop_item03", 2},
        {"03_shop_item04", 0},
        {"09_common_yes", 0},
        {"09_common_no", 0},
        {"09_common_ok", 0},
        {"09_common_back", 0},
        {"09_common_pop01", 1},
        {"09_common_pop02", 0},
        {"09_common_pop03", 0},
        {"09_common_pop04", 0},
        {"09_common_pop05", 0},
        {"09_common_pop06", 0},
        {"09_common_pop07", 1},
        {"09_common_pop08", 0},
        {"09_common_pop09", 0},
        {"09_common_pop10", 0},
        {"sim_store_store", 0},
        {"sim_store_buy", 0},
        {"sim_store_cancel", 0},
        {"sim_store_desc_diamonds", 1},
        {"sim_store_desc_noads", 0},
        {"09_common_head_done", 0},
        {"09_common_head_warning", 0},
        {"09_common_head_cancelled", 0},
        {"09_common_head_info", 0},
        {"09_common_head_question", 0},
        {"09_common_head_reward", 0},
        {"05_game_level", 1},
        {"05_game_guide", 0},
        {"05_game_hint_wait", 1},
        {"05_game_cleared", 1},
        {"05_game_next_open", 1},
        {"05_game_tab_open", 1},
        {"Exit_Game_tip", 0},
        {"InvalidValue", 0},
        {"Waiting", 0},
        {"NetError", 0},
        {"txt_rating", 0},
        {"06_like_btn01", 0},
        {"06_like_btn02", 0},
        {"rating_thanks", 0},
        {"rating_failed", 0},
        // The purchase service's failure reasons, shown by name.
        {"PurchasingUnavailable", 0},
        {"ExistingPurchasePending", 0},
        {"ProductUnavailable", 0},
        {"SignatureInvalid", 0},
        {"UserCancelled", 0},
        {"PaymentDeclined", 0},
        {"DuplicateTransaction", 0},
        {"Unknown", 0}};
    return keys;
}

// Run only tests that these exist; their contents are not read.
std::vector<std::string> AssetCheck::ResourcePaths() {
    // The click animation's data lives beside its name, as "<name>_skel".
    return {KITEConfig::MUSIC_BGM, KITEConfig::SOUND_BUTTON, "music/end",
            ClickSkeletalNode::SKELETAL_PATH + "_skel"};
}

std::vector<std::string> AssetCheck::Run() {
    Problems problems;
    auto levels = ReadTable<Table::TableLevel>("data/TableLevel", problems);
    auto goods = ReadTable<Table::TableGoods>("data/TableGoods", problems);
    // Lets ReadTable confirm that the table has a list of objects without converting a single
    // field. The values themselves are judged by CheckTuning.
    struct Cfg {
        static Cfg FromJson(const json& row) {
            if (!row.is_object())
                throw std::runtime_error("a record is not an object");
            return {};
        }
    };
    // A table that cannot be read gives two problems, the one from ReadTable and this one; a table
    // with an empty list gives only this one.
    if (ReadTable<Cfg>("data/TableGameCfg", problems).empty())
        problems.push_back("data/TableGameCfg: no record");
    CheckTuning(problems);
    CheckLevels(levels, problems);
    LevelRules::Check(levels, problems);
    CheckTexts(levels, goods, problems);
    CheckStore(goods, problems);
    CheckPackages(problems);
    for (const std::string& path : ResourcePaths())
        if (!engine::Resources::Exists(path))
            problems.push_back(path + ": missing");
    // Must come after the last check, since the checks use what is torn down here. The problems
    // are plain strings and outlast it.
    engine::Teardown::RunAll();  // the packages and rows it loaded go with the check
    return problems;
}

int AssetCheck::Main(const std::string& assetsDir) {
    // An empty folder name leaves the resource root as it was set before.
    if (!assetsDir.empty())
        engine::Resources::SetRoot(assetsDir);
    Problems problems = Run();
    for (const std::string& p : problems) std::cerr << "asset problem: " << p << "\n";
    // Problems and their count go to stderr and give code 1; the confirmation goes to stdout, so a
    // script can go by either.
    if (!problems.empty()) {
        std::cerr << problems.size() << " asset problem(s) in " << engine::Resources::Root()
                  << "\n";
        return 1;
    }
    std::cout << "assets OK: " << engine::Resources::Root() << "\n";
    return 0;
}
