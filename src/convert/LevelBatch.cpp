/*
 * Converts a plan's icons to level files in two phases. RunBatch first takes each icon through
 * memory only: wrapped as SVG, read at the shown size, cut into pieces and formatted as text. A
 * level that fails adds a line to the problems and the loop goes on, so one run reports all the
 * failing levels. Writing starts only when that list is empty.
 */
#include "convert/LevelBatch.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "convert/ColourShare.h"
#include "convert/LevelWriter.h"
#include "convert/PiecePartition.h"
#include "convert/SvgError.h"
#include "convert/SvgReader.h"

namespace svg2level {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

constexpr double kTolerance = 0.25;  // picture units: a quarter pixel at the shown size

json ReadJson(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw SvgError("cannot open " + path);
    // Rethrown as SvgError with the path in front, since the parser's message does not name the
    // file.
    try {
        return json::parse(in);
    } catch (const json::exception& e) {
        throw SvgError(path + ": " + e.what());
    }
}

void WriteText(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    // This one test also catches a failed open, because writing to an unopened stream sets its
    // fail state.
    if (!out)
        throw SvgError("cannot write " + path.string());
}

struct Planned {
    int id, tab, type, quantity, pieces;
    std::string icon;
};

// Ids run on across tabs: with firstId 100 and tabs of two and three levels, the second tab gets
// 102 to 104. A missing key makes at() throw, so an incomplete plan is refused instead of being
// filled with defaults.
std::vector<Planned> ReadPlan(const json& plan) {
    std::vector<Planned> out;
    int id = plan.at("firstId").get<int>();
    int tab = 0;
    for (const auto& t : plan.at("tabs")) {
        ++tab;
        for (const auto& l : t.at("levels"))
            out.push_back({id++, tab, l.at("type").get<int>(), l.at("quantity").get<int>(),
                           l.at("pieces").get<int>(), l.at("icon").get<std::string>()});
    }
    return out;
}

// Facet cuts and shades follow from the icon, not from the level id, so that moving a level within
// the plan keeps its picture (FNV-1a of the name).
uint32_t IconSeed(const std::string& icon) {
    uint32_t h = 2166136261u;
    // The unsigned char keeps bytes above 127 from being sign-extended, and the product wraps
    // modulo 2^32 as the hash requires.
    for (unsigned char c : icon) h = (h ^ c) * 16777619u;
    return h;
}

}  // namespace

SvgPicture ReadAtSize(const std::string& svg, double size, std::vector<std::string>* leftOut) {
    // The content's box, known after a first coarse reading, sets the scale of the final one.
    std::vector<std::string> coarseLeftOut;
    // The coarse pass reports into a scratch list, so the caller's leftOut is filled by the final
    // reading alone.
    SvgPicture coarse = ReadSvg(svg, 0.01, leftOut ? &coarseLeftOut : nullptr);
    // Brings the tolerance back to the icon's own units: at a scale of 40 it is 0.25 / 40 =
    // 0.00625.
    return ReadSvg(svg, kTolerance / PictureScale(coarse, size), leftOut);
}

std::string DisplayName(const std::string& icon) {
    std::string name = icon;
    for (char& c : name)
        if (c == '-')
            c = ' ';
    // toupper is undefined for negative values, which a plain char may hold; hence the inner cast.
    if (!name.empty())
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

BatchResult RunBatch(const std::string& iconSetPath, const std::string& planPath,
                     const std::string& outDir) {
    BatchResult result;
    json icons, plan;
    std::vector<Planned> levels;
    try {
        icons = ReadJson(iconSetPath);
        plan = ReadJson(planPath);
        levels = ReadPlan(plan);
    } catch (const std::exception& e) {
        result.problems.push_back(e.what());
        return result;
    }
    double size = plan.value("size", 640.0);
    double defW = icons.value("width", 16.0), defH = icons.value("height", 16.0);
    std::vector<std::string> files;
    // ordered_json keeps keys in the order they are added, so each record's fields come out in the
    // order set below.
    ordered_json table = ordered_json::array();
    for (const Planned& p : levels) {
        std::string where = "level " + std::to_string(p.id) + " (" + p.icon + "): ";
        // The test has to come first: on a non-const json, operator[] would insert a null entry
        // for an unknown name.
        const json* icon = icons["icons"].contains(p.icon) ? &icons["icons"][p.icon] : nullptr;
        if (!icon) {
            result.problems.push_back(where + "no such icon in the set");
            continue;
        }
        try {
            // An icon's own width and height win over the set's, and 16 applies when neither gives
            // one.
            SvgPicture pic =
                ReadAtSize(WrapIconBody(icon->at("body").get<std::string>(),
                                        icon->value("width", defW), icon->value("height", defH)),
                           size);
            PartitionOptions opt;
            opt.size = size;
            opt.targetPieces = p.pieces;
            // Earlier tabs keep the default of PartitionOptions.
            if (p.tab >= ColourShare::kFirstVariedTab)
                opt.colourShare = ColourShare::kAim;
            opt.seed = IconSeed(p.icon);
            PiecedPicture pieced = BuildPieces(pic, opt);
            files.push_back(FormatLevel(LevelJson(DisplayName(p.icon), pieced)));
            result.levels.push_back(
                {p.id, p.icon, static_cast<int>(pieced.pieces.size()), p.pieces});
        } catch (const std::exception& e) {
            result.problems.push_back(where + e.what());
            continue;
        }
        ordered_json rec;
        rec["ID"] = p.id;
        rec["Level"] = p.tab;
        rec["Address"] = "/level/" + std::to_string(p.id);
        rec["Type"] = p.type;
        rec["Tip"] = DisplayName(p.icon);
        rec["Quantity"] = p.quantity;
        // The shine sweeps from the picture's top-left corner.
        rec["ShinyX"] = 0;
        rec["ShinyY"] = 0;
        table.push_back(std::move(rec));
    }
    if (!result.problems.empty())
        return result;
    try {
        // files[i] belongs to levels[i] only because the return above has ruled out failures: a
        // failed level adds no entry to files and would shift the later ones.
        for (size_t i = 0; i < levels.size(); ++i)
            WriteText(fs::path(outDir) / "level" / (std::to_string(levels[i].id) + ".json"),
                      files[i]);
        // The table goes last, so a picture that cannot be written throws first and leaves the
        // existing table untouched.
        ordered_json doc;
        doc["list"] = std::move(table);
        WriteText(fs::path(outDir) / "TableLevel.json", FormatLevel(doc));
    } catch (const std::exception& e) {
        result.problems.push_back(e.what());
    }
    return result;
}

}  // namespace svg2level
