#pragma once
// The shipped-asset check behind `tessa --check-assets`: loads everything the game reads from
// the asset folder and lists what is wrong, one line per problem, naming the file:
//  - the three tables parse; every level picture of the level table loads and builds (as the
//    puzzle and the thumbnails read it) with exact outlines and pieces that neither overlap nor
//    leave gaps (PictureGeometryCheck), and that look clean and varied (PictureLookCheck: faint
//    tint steps, tints on white, one colour in most pieces of a later tab), with no part cut flat
//    on its frame unless data/FrameCutAllowance allows it (FrameCutCheck); each tab has exactly
//    one opening level (Type 1, Quantity 0); levels 1001 and 1002, the guided ones, are normal
//    levels of tab 1; the level table keeps its order, tabs and gentle rise (LevelRules);
//  - the language table has its languages and every key the code asks for (tab and level
//    names included), non-empty in every language, with exactly the placeholders its callers
//    fill; goods titles and price labels included; every other text has the placeholders of
//    its English one; the device-language file sends each device language to one loaded
//    language, every language has one, and the first names the language of its column;
//  - the shop has its kinds of goods (three diamond packs, no ads, the month card, diamonds for
//    a video); every cash goods is in the simulated store's catalogue, complete, with the
//    store's price on its price label; a month card gives diamonds on some days;
//  - every UI package parses and holds the windows and components registered from it;
//  - every resource path the code names exists.
//
//   std::vector<std::string> problems = AssetCheck::Run();   // empty: all good
#include <string>
#include <utility>
#include <vector>

class AssetCheck {
  public:
    // Checks the asset folder the resources currently resolve in. A run of its own, with no
    // engine running: what it loads (packages, the game's window rows) ends with the run's
    // tear-down before it returns.
    static std::vector<std::string> Run();
    // The command-line entry: runs the check (in `assetsDir` when given), prints the problems
    // to stderr or a summary to stdout; 0 when all is good, 1 otherwise.
    static int Main(const std::string& assetsDir);
    // Text keys the code asks for, with the number of placeholders ({0}, {1}, ...) its callers
    // fill.
    static const std::vector<std::pair<std::string, int>>& TextKeys();
    // What a normal start reports of the language table it loaded (truncated or not a table at
    // all: texts would show as their keys): a wrong number of languages, keys the code asks
    // for that are missing. One line each; --check-assets lists every problem.
    static std::vector<std::string> LoadedLanguageProblems();
    // Resource paths the code names outside the tables and packages.
    static std::vector<std::string> ResourcePaths();
};
