#pragma once
// A player's own picture: an SVG document turned into a level picture that plays like a shipped
// one. The picture is held to the shipped levels' rules: the level reader's limits, the geometry
// check of `--check-assets`, and 5 to 160 pieces.
//
//   PictureImport::Result r = PictureImport::Convert(svgText, "Boat", 0);  // throws Error
//   r.level      // the level picture's text
//   r.leftOut    // what the picture holds that pieces cannot show (text, images, gradients,
//                // filters, ...), each named; the rest is used without it
//
// Without a piece count, the count follows the picture's detail: the pieces its colours make,
// three times over and a dozen more, within the range. Convert reports its progress (0 to 1) at
// each of its steps and gives up with Cancelled between steps once `stop` is requested.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>
#include "engine/Jthread.h"

#include "puzzle/LevelPicture.h"

class PictureImport {
  public:
    static constexpr int MinPieces = 5;
    static constexpr int MaxPieces = 160;
    static constexpr size_t MaxFileBytes = LevelPicture::MaxTextBytes;
    // Longer side of the picture in picture units, as the shipped levels.
    static constexpr double Size = 640;

    // A picture that cannot be added; what() is the reason, for the player.
    class Error : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };
    class Cancelled : public std::runtime_error {
      public:
        Cancelled() : std::runtime_error("cancelled") {}
    };

    struct Result {
        std::string name;
        std::string level;  // level picture text
        int pieces = 0;
        std::vector<std::string> leftOut;
    };

    using Progress = std::function<void(float)>;
    // `pieces` 0: the count follows the picture. Throws Error (also for a count out of range).
    static Result Convert(const std::string& svg, const std::string& name, int pieces,
                          const Progress& progress = {}, engine::stop_token stop = {});
    // Reads the file first (refused when it is not a readable file of at most MaxFileBytes); the
    // name is the file's, without its extension.
    static Result ConvertFile(const std::filesystem::path& file, int pieces,
                              const Progress& progress = {}, engine::stop_token stop = {});
    // The piece count that follows a picture whose colours make `natural` pieces.
    static int PiecesFor(int natural);
    // A level picture text held to the rules above (size, the reader's limits, the geometry
    // check, the piece range); its piece count. Throws Error.
    static int CheckLevel(const std::string& text);
};
