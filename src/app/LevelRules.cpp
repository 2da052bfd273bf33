/*
 * Checks the level table and the pictures it points to against the game's rules for order, prices
 * and difficulty, and appends a text for each breach. Check groups the rows by tab, tests the
 * table alone, then loads each picture once to count its pieces. Those counts, keyed by level id,
 * feed the two checks on how difficulty grows. A picture that cannot be counted is absent from the
 * map, and the later checks skip it, so one bad picture does not cause a string of follow-on
 * problems.
 */
#include "app/LevelRules.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <numeric>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

#include "engine/Resources.h"
#include "puzzle/LevelPicture.h"
#include "tables/LevelType.h"

namespace {

using nlohmann::json;
using Problems = std::vector<std::string>;
using Table::TableLevel;

constexpr std::size_t kMinLevels = 130, kMinTabs = 10;
constexpr int kFirstId = 1001;
// Least numbers per tab, counting only levels with a price. With the free opening level, a tab
// that passes has at least 1 + 3 + 1 + 1 = 6 levels.
constexpr int kMinNormal = 3, kMinDiamond = 1, kMinVideo = 1;
constexpr std::size_t kLastTabLargest = 150;

std::string LevelName(const TableLevel& l) {
    return "level " + std::to_string(l.ID) + ": ";
}

std::string TabName(int tab) {
    return "tab " + std::to_string(tab) + ": ";
}

void CheckOrder(const std::vector<TableLevel>& levels, std::size_t tabs, Problems& problems) {
    if (levels.size() < kMinLevels)
        problems.push_back("data/TableLevel: " + std::to_string(levels.size()) +
                           " levels, expected at least " + std::to_string(kMinLevels));
    if (tabs < kMinTabs)
        problems.push_back("data/TableLevel: " + std::to_string(tabs) +
                           " tabs, expected at least " + std::to_string(kMinTabs));
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // Row index 2, the third row, must be level 1003.
        const int expected = kFirstId + static_cast<int>(i);
        if (levels[i].ID != expected) {
            problems.push_back("data/TableLevel: row " + std::to_string(i + 1) + " is level " +
                               std::to_string(levels[i].ID) + ", expected " +
                               std::to_string(expected) + " (ids run on by one from 1001)");
            break;  // every later row would follow suit
        }
    }
    for (const TableLevel& l : levels) {
        // Built from the row's own ID, not the expected one, so a misnumbered row is not reported
        // a second time here. Unlike the ids, each address stands alone, and all wrong ones are
        // listed.
        const std::string address = "/level/" + std::to_string(l.ID);
        if (l.Address != address)
            problems.push_back(LevelName(l) + "address \"" + l.Address + "\", expected \"" +
                               address + "\"");
    }
}

// `list` must not be empty, since its first entry is read unchecked; Check creates a tab only when
// it has a level to put in it.
void CheckTab(int tab, const std::vector<const TableLevel*>& list, Problems& problems) {
    std::set<std::string> subjects;
    for (const TableLevel* l : list)
        if (!subjects.insert(l->Tip).second)
            problems.push_back(TabName(tab) + "two levels of \"" + l->Tip + "\"");
    const TableLevel& first = *list.front();
    if (first.Type != static_cast<int>(Table::LevelType::Normal) || first.Quantity != 0)
        problems.push_back(TabName(tab) + "its first level, " + std::to_string(first.ID) +
                           ", is not its opening level (Type 1, Quantity 0)");
    // A priced level of each kind; a video level priced 0 would show open before its video.
    struct Kind {
        Table::LevelType type;
        int least;
        const char* name;
    };
    for (const Kind& k : {Kind{Table::LevelType::Normal, kMinNormal, "normal"},
                          Kind{Table::LevelType::Diamond, kMinDiamond, "diamond"},
                          Kind{Table::LevelType::Video, kMinVideo, "video"}}) {
        // The price test leaves the opening level, with Quantity 0, out of the normal count.
        const auto count = std::count_if(list.begin(), list.end(), [&](const TableLevel* l) {
            return l->Type == static_cast<int>(k.type) && l->Quantity > 0;
        });
        if (count < k.least)
            problems.push_back(
                TabName(tab) + std::to_string(count) + " " + k.name +
                " levels with a price (Type " + std::to_string(static_cast<int>(k.type)) +
                ", Quantity above 0), expected " + std::to_string(k.least) + " or more");
    }
}

// The value at `key` of an object, or null.
const json* Field(const json& obj, const char* key) {
    // On a value that is not an object, find also returns end, so callers get null and report a
    // fault instead of an exception. The pointer is into `obj` and lasts only as long as it does.
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

bool Above0(const json* v) {
    return v && v->is_number() && v->get<double>() > 0;
}

// The first fault of a shape of the converter's form, or nothing.
std::optional<std::string> ShapeFault(const json& s) {
    // Static, so the pattern is compiled once and not for each shape. regex_match needs the whole
    // string to fit: "#ffcc00" passes, "#FFCC00" and "#fc0" do not.
    static const std::regex fill("#[0-9a-f]{6}");
    const json* f = Field(s, "Fill");
    if (!f || !f->is_string() || !std::regex_match(f->get<std::string>(), fill))
        return "its \"Fill\" is not #rrggbb in lower case";
    const json* type = Field(s, "Type");
    if (type && *type == "Polygon") {
        const json* points = Field(s, "Points");
        if (!points || !points->is_array() || points->size() < 3)
            return "a polygon of fewer than 3 corners";
        return std::nullopt;
    }
    if (!type || *type != "Ellipse")
        return "its \"Type\" is neither Polygon nor Ellipse";
    if (!Above0(Field(s, "rx")) || !Above0(Field(s, "ry")))
        return "an ellipse whose radius is not above 0";
    return std::nullopt;
}

// The first fault of a picture of the converter's form, or nothing.
std::optional<std::string> PictureFault(const json& pic) {
    if (!Field(pic, "Name"))
        return "no \"Name\"";
    const json* rect = Field(pic, "Rect");
    if (!rect || !Above0(Field(*rect, "width")) || !Above0(Field(*rect, "height")))
        return "its \"Rect\" has no width or height";
    const json* shapes = Field(pic, "Shapes");
    // Stops at the first faulty shape, so a picture yields at most one problem; shapes are
    // numbered from 0 in the text.
    for (std::size_t i = 0; shapes && i < shapes->size(); ++i)
        if (auto fault = ShapeFault((*shapes)[i]))
            return "shape " + std::to_string(i) + ": " + *fault;
    return std::nullopt;
}

// The pieces of a level's picture, or nothing when the game cannot read it (the caller reports
// that). A picture not in the converter's form is reported here.
std::optional<std::size_t> Pieces(const TableLevel& l, Problems& problems) {
    const std::string name = LevelPicture::ResourceName(l.Address);
    const auto text = engine::Resources::LoadText(name);
    // This test has to come before json::parse, which throws on malformed text and is not guarded
    // here.
    if (!text || !LevelPicture::Read(*text, false).ok())
        return std::nullopt;
    const json pic = json::parse(*text);
    if (auto fault = PictureFault(pic)) {
        problems.push_back(LevelName(l) + name + ": " + *fault);
        return std::nullopt;
    }
    // One shape is one piece, so the count is the length of the list.
    return pic["Shapes"].size();
}

void CheckFirstTab(const std::vector<const TableLevel*>& list,
                   const std::map<int, std::size_t>& pieces, Problems& problems) {
    // Nothing when the level's picture could not be counted; each rule below tests for that before
    // it compares.
    auto count = [&](std::size_t i) -> std::optional<std::size_t> {
        auto it = pieces.find(list[i]->ID);
        return it == pieces.end() ? std::nullopt : std::optional(it->second);
    };
    // Reads the count without a check, so it may be called only for a level whose count is known.
    auto say = [&](std::size_t i, const std::string& what) {
        problems.push_back(LevelName(*list[i]) + std::to_string(*count(i)) + " pieces, " + what);
    };
    if (count(0) && (*count(0) < 5 || *count(0) > 8))
        say(0, "expected 5 to 8 in the first level");
    if (list.size() > 1 && count(1) && *count(1) > 10)
        say(1, "expected at most 10 in the second level");
    // After a level of 6 pieces the next needs 7 or 8; 6 or 9 is reported. A level without a count
    // drops both comparisons it takes part in, with the level before and the one after. The limit
    // is written as a sum because a difference of these unsigned counts would wrap when the pieces
    // fall.
    for (std::size_t i = 1; i < list.size(); ++i)
        if (count(i) && count(i - 1) &&
            (*count(i) <= *count(i - 1) || *count(i) > *count(i - 1) + 2))
            say(i, "expected 1 or 2 more than level " + std::to_string(list[i - 1]->ID) + "'s " +
                       std::to_string(*count(i - 1)));
}

void CheckRise(const std::map<int, std::vector<const TableLevel*>>& tabs,
               const std::map<int, std::size_t>& pieces, Problems& problems) {
    std::map<int, std::vector<std::size_t>> counts;  // tab -> pieces of its readable pictures
    for (const auto& [tab, list] : tabs)
        for (const TableLevel* l : list)
            if (auto it = pieces.find(l->ID); it != pieces.end())
                counts[tab].push_back(it->second);
    // With no counts there is no first tab to step on from and no last tab to read below.
    if (counts.empty())
        return;
    // Never divides by zero: a tab enters `counts` only together with its first number. Starting
    // from 0.0 makes the sum a double.
    auto mean = [](const std::vector<std::size_t>& v) {
        return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
    };
    // Tabs run in rising number. One without a single counted picture is missing here, so its
    // neighbours are compared directly. After an average of 20, an average of 21 is reported and
    // 23 passes.
    for (auto it = std::next(counts.begin()); it != counts.end(); ++it) {
        const double now = mean(it->second), before = mean(std::prev(it)->second);
        if (now < before * 1.1) {
            std::ostringstream line;
            // Three significant digits, so an average of 23.456 is shown as 23.5.
            line.precision(3);
            line << TabName(it->first) << now
                 << " pieces on average, expected a tenth more than tab " << std::prev(it)->first
                 << "'s " << before;
            problems.push_back(line.str());
        }
    }
    // This is the highest tab with a counted picture, which need not be the table's last tab. One
    // picture of 150 pieces is enough to pass.
    const auto& [lastTab, last] = *counts.rbegin();
    const std::size_t largest = *std::max_element(last.begin(), last.end());
    if (largest < kLastTabLargest)
        problems.push_back(TabName(lastTab) + "the largest picture of the last tab has " +
                           std::to_string(largest) + " pieces, expected " +
                           std::to_string(kLastTabLargest) + " or more");
}

}  // namespace

void LevelRules::Check(const std::vector<TableLevel>& levels, Problems& problems) {
    // The map sorts tabs by number, which makes its first entry the first tab, while each list
    // keeps the order of the rows. The lists point into `levels`, which must stay unchanged until
    // the checks are done.
    std::map<int, std::vector<const TableLevel*>> tabs;  // in table order
    for (const TableLevel& l : levels) tabs[l.Level].push_back(&l);
    CheckOrder(levels, tabs.size(), problems);
    for (const auto& [tab, list] : tabs) CheckTab(tab, list, problems);
    std::map<int, std::size_t> pieces;  // level id -> pieces
    // Pieces reports pictures of the wrong form itself; one the game cannot read is only left out
    // here.
    for (const TableLevel& l : levels)
        if (auto n = Pieces(l, problems))
            pieces[l.ID] = *n;
    // An empty table has no first tab to look at; CheckOrder has already reported it as too short.
    if (!tabs.empty())
        CheckFirstTab(tabs.begin()->second, pieces, problems);
    CheckRise(tabs, pieces, problems);
}
