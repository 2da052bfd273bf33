// svg2level: converts SVG pictures into level picture files and builds the level set.
//   svg2level convert IN.svg OUT.json [--pieces N] [--size 640] [--seed N] [--name NAME]
//   svg2level batch --icons ICONSET.json --plan PLAN.json --out DIR
//   svg2level preview LEVEL.json OUT.svg [--outlines | --scatter SEED]
#include <fstream>
#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "convert/LevelBatch.h"
#include "convert/LevelWriter.h"
#include "convert/PiecePartition.h"
#include "convert/SvgReader.h"

namespace {

// Binary mode keeps the bytes as they are, with no line-ending translation. An empty file gives an
// empty string; only a failed open throws, and main turns that into a message and exit code 1.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces whatever the file held before. A failed open leaves the stream in a failed state and
// the write then does nothing, so the single test after the write covers both cases.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
    using namespace svg2level;
    CLI::App app{"Converts SVG pictures into level pictures"};
    // Exactly one subcommand must be given, which is why the last branch below can assume preview
    // without testing for it.
    app.require_subcommand(1);

    // The subcommands share these variables: convert and preview both bind in and out, while batch
    // uses out for a folder. This works because only one subcommand is accepted per run.
    std::string in, out, name, icons, plan;
    int pieces = 0;
    unsigned seed = 1;
    double size = 640;
    bool outlines = false;
    auto* convert = app.add_subcommand("convert", "one SVG file to one level file");
    convert->add_option("input", in, "SVG file")->required();
    convert->add_option("output", out, "level JSON file")->required();
    convert->add_option("--pieces", pieces, "facet until there are this many pieces");
    convert->add_option("--size", size, "longer side of the picture in picture units");
    convert->add_option("--seed", seed, "seed of the facet cuts and shades");
    convert->add_option("--name", name, "picture name");
    auto* batch = app.add_subcommand("batch", "an icon set and a plan to levels and TableLevel");
    batch->add_option("--icons", icons, "icon-set JSON")->required();
    batch->add_option("--plan", plan, "level plan JSON")->required();
    batch->add_option("--out", out, "output folder (assets/data)")->required();
    auto* preview = app.add_subcommand("preview", "a level file to an SVG drawing");
    preview->add_option("input", in, "level JSON file")->required();
    preview->add_option("output", out, "SVG file")->required();
    preview->add_flag("--outlines", outlines, "draw piece borders");
    // -1 stands for "not given", so 0 stays usable as a seed; a negative value typed by the user
    // also selects the plain preview.
    int scatter = -1;
    preview->add_option("--scatter", scatter, "draw the scattered start view with this seed");
    // On a parse error or --help this macro returns from main with CLI11's own exit code.
    CLI11_PARSE(app, argc, argv);

    try {
        if (*convert) {
            SvgPicture pic = ReadAtSize(ReadFile(in), size);
            PartitionOptions opt;
            opt.size = size;
            opt.targetPieces = pieces;
            opt.seed = seed;
            PiecedPicture result = BuildPieces(pic, opt);
            // Without --name the input path is used just as typed, folders and extension included,
            // e.g. "art/cat.svg".
            WriteFile(out, FormatLevel(LevelJson(name.empty() ? in : name, result)));
            std::cout << out << ": " << result.pieces.size() << " pieces\n";
        } else if (*batch) {
            BatchResult r = RunBatch(icons, plan, out);
            for (const BatchLevel& l : r.levels)
                std::cout << l.id << " " << l.icon << ": " << l.pieces << " pieces (plan "
                          << l.target << ")\n";
            for (const std::string& p : r.problems) std::cerr << "refused: " << p << "\n";
            // A single refusal makes the whole run fail with exit code 1, even though the levels
            // in the result have been listed above.
            if (!r.problems.empty()) {
                std::cerr << r.problems.size() << " level(s) refused; nothing written\n";
                return 1;
            }
        } else {
            nlohmann::json level = nlohmann::json::parse(ReadFile(in));
            // A scatter seed takes precedence: with "--scatter 0 --outlines" the scattered view is
            // drawn and the outlines flag is ignored.
            WriteFile(out, scatter >= 0 ? ScatterPreviewSvg(level, static_cast<unsigned>(scatter))
                                        : PreviewSvg(level, outlines));
        }
    } catch (const std::exception& e) {
        // Malformed JSON ends here too, since the nlohmann parse errors derive from
        // std::exception.
        std::cerr << "svg2level: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
