/*
 * Turns SVG text into level text in stages: read at the level size, cut by colour alone, cut again
 * if more pieces are wanted, format, and check the result as the game will read it. Convert runs
 * the stages and calls Step between them, which reports progress and is the one place where a stop
 * request takes effect. Limits are tested before the stage whose work they bound, and refusals
 * leave as Error with a text for the player. ConvertFile only loads and names the file before
 * handing over to Convert.
 */
#include "puzzle/PictureImport.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "convert/LevelBatch.h"
#include "convert/LevelWriter.h"
#include "convert/PiecePartition.h"
#include "convert/SvgError.h"
#include "convert/SvgReader.h"
#include "puzzle/PictureGeometryCheck.h"

namespace {

// Flattened corners a picture may have before it is cut: more than the level reader takes
// would only be refused after the cutting, which grows with them.
constexpr size_t kMaxSourcePoints = 4 * LevelPicture::MaxPoints;
constexpr size_t kMaxNameLength = 40;  // characters

// The stop is tested first, so a cancelled conversion reports no further progress. A stage already
// running is not interrupted; the stop waits for the next call.
void Step(const PictureImport::Progress& progress, engine::stop_token stop, float done) {
    if (stop.stop_requested())
        throw PictureImport::Cancelled();
    if (progress)
        progress(done);
}

// Valid UTF-8 of at most kMaxNameLength characters; other bytes become '?'.
std::string CleanName(const std::string& raw) {
    std::string out;
    size_t characters = 0;
    for (size_t i = 0; i < raw.size() && characters < kMaxNameLength; ++characters) {
        const auto c = static_cast<unsigned char>(raw[i]);
        // The leading bits of the first byte give the sequence length: 0xC3 starts two bytes,
        // while a stray continuation byte such as 0x80 gives 0 and is replaced.
        const size_t length = c < 0x80         ? 1
                              : (c >> 5) == 6  ? 2
                              : (c >> 4) == 14 ? 3
                              : (c >> 3) == 30 ? 4
                                               : 0;
        // Refuses control characters and a sequence that the end of the string cuts short; the
        // loop then wants every following byte to be a continuation byte.
        bool valid = length > 0 && i + length <= raw.size() && (length > 1 || c >= 0x20);
        for (size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(raw[i + k]) >> 6) == 2;
        if (valid) {
            out.append(raw, i, length);
            i += length;
        } else {
            out += '?';
            // Skips only the bad byte, so a good character right after it survives: 0xC3 followed
            // by "A" becomes "?A".
            ++i;
        }
    }
    return out.empty() ? "Picture" : out;
}

size_t PointCount(const svg2level::SvgPicture& picture) {
    size_t points = 0;
    for (const auto& shape : picture.shapes)
        for (const auto& ring : shape.rings) points += ring.size();
    return points;
}

std::string LeftOutNote(const std::vector<std::string>& leftOut) {
    std::string note;
    for (const std::string& what : leftOut) note += "\n" + what;
    return note;
}

svg2level::PiecedPicture Cut(const svg2level::SvgPicture& picture, int target) {
    svg2level::PartitionOptions options;
    options.size = PictureImport::Size;
    options.targetPieces = target;
    return svg2level::BuildPieces(picture, options);
}

}  // namespace

// The level reader's limits and the geometry check, on the text as the game will read it.
int PictureImport::CheckLevel(const std::string& text) {
    if (text.size() > LevelPicture::MaxTextBytes)
        throw PictureImport::Error("the picture is too large: its pieces would take " +
                                   std::to_string(text.size() >> 20) + " MB (at most 4 MB)");
    LevelPictureData data = LevelPicture::Read(text, false);
    if (!data.ok())
        throw PictureImport::Error("the picture is too large or too fine: " + data.error);
    // The geometry check samples the whole box: a converted picture is Size units across.
    const float width = std::max(data.rectWidth, data.maxX - data.minX);
    const float height = std::max(data.rectHeight, data.maxY - data.minY);
    // Must precede the geometry check, whose grid has about one sample per square unit of the
    // shapes' box. Taking the larger of the box and the \"Rect\" keeps that grid to at most 642 by
    // 642.
    if (width > Size + 1 || height > Size + 1)
        throw Error("the picture is larger than a level picture (" +
                    std::to_string(static_cast<int>(width)) + " x " +
                    std::to_string(static_cast<int>(height)) + " units)");
    std::vector<std::string> problems;
    PictureGeometryCheck::Check(data, "", problems);
    if (!problems.empty())
        throw PictureImport::Error("its pieces do not fit together: " + problems.front());
    const int pieces = static_cast<int>(data.shapes.size());
    if (pieces < MinPieces || pieces > MaxPieces)
        throw Error("the picture has " + std::to_string(pieces) + " pieces (a picture has " +
                    std::to_string(MinPieces) + " to " + std::to_string(MaxPieces) + ")");
    return pieces;
}

// A picture of 1 natural piece aims at 15 and one of 20 at 72; 50 would give 162 and is held to
// 160.
int PictureImport::PiecesFor(int natural) {
    return std::clamp(3 * natural + 12, MinPieces, MaxPieces);
}

PictureImport::Result PictureImport::Convert(const std::string& svg, const std::string& name,
                                             int pieces, const Progress& progress,
                                             engine::stop_token stop) {
    if (pieces != 0 && (pieces < MinPieces || pieces > MaxPieces))
        throw Error("a picture has " + std::to_string(MinPieces) + " to " +
                    std::to_string(MaxPieces) + " pieces, not " + std::to_string(pieces));
    // Tested before parsing, also for text that did not come through ConvertFile.
    if (svg.size() > MaxFileBytes)
        throw Error("the file is too large (" + std::to_string(svg.size() >> 20) +
                    " MB, at most 4 MB)");
    Result result;
    result.name = CleanName(name);
    Step(progress, stop, 0.05f);
    svg2level::SvgPicture picture;
    try {
        picture = svg2level::ReadAtSize(svg, Size, &result.leftOut);
    } catch (const svg2level::SvgError& e) {
        throw Error(std::string("not an SVG picture we can read: ") + e.what());
    }
    if (picture.shapes.empty())
        throw Error("nothing in the picture can be filled" + LeftOutNote(result.leftOut));
    // An exact ellipse overlaps the flattened hole its neighbours are cut with by about a
    // third of the flattening's tolerance along its border: too much for a large circle on a
    // background, which players' pictures often are. As polygons, pieces share their borders.
    for (svg2level::SvgShape& shape : picture.shapes) shape.isEllipse = false;
    // Needs the flattened rings, so it follows the reading, and it has to stand before the first
    // cut.
    if (const size_t points = PointCount(picture); points > kMaxSourcePoints)
        throw Error("the picture is too detailed: " + std::to_string(points) +
                    " corners (at most " + std::to_string(kMaxSourcePoints) + ")");
    Step(progress, stop, 0.25f);
    // Target 0 asks for no extra pieces; the count that comes back is the base for the automatic
    // target. Too many here is final, as nothing below merges pieces.
    svg2level::PiecedPicture pieced = Cut(picture, 0);
    const int natural = static_cast<int>(pieced.pieces.size());
    if (natural > MaxPieces)
        throw Error("the picture would cut into too many pieces: its colours alone make " +
                    std::to_string(natural) + " (at most " + std::to_string(MaxPieces) + ")");
    const int target = pieces != 0 ? pieces : PiecesFor(natural);
    Step(progress, stop, 0.5f);
    // The second cut only ever adds. Asking for 20 when the colours make 30 keeps the 30, so the
    // requested count is a goal and not a promise.
    if (natural < target)
        pieced = Cut(picture, target);
    // The cutter may miss its target, so the range is tested again on what it really made.
    result.pieces = static_cast<int>(pieced.pieces.size());
    if (result.pieces < MinPieces || result.pieces > MaxPieces)
        throw Error("the picture would cut into " + std::to_string(result.pieces) +
                    " pieces (a picture has " + std::to_string(MinPieces) + " to " +
                    std::to_string(MaxPieces) + ")");
    Step(progress, stop, 0.85f);
    result.level = svg2level::FormatLevel(svg2level::LevelJson(result.name, pieced));
    // Called for its exceptions; the count is already known. Progress reaches 1 only after this
    // has passed.
    CheckLevel(result.level);
    Step(progress, stop, 1);
    return result;
}

PictureImport::Result PictureImport::ConvertFile(const std::filesystem::path& file, int pieces,
                                                 const Progress& progress,
                                                 engine::stop_token stop) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        throw Error("not a readable file: " + file.string());
    const auto size = std::filesystem::file_size(file, ec);
    if (ec)
        throw Error("not a readable file: " + file.string());
    // Judged from the file system's size, so an oversized file is refused before any of it is
    // loaded.
    if (size > MaxFileBytes)
        throw Error("the file is too large (" + std::to_string(size >> 20) + " MB, at most 4 MB)");
    std::ifstream in(file, std::ios::binary);
    std::string text(std::istreambuf_iterator<char>(in), {});
    // A failed open sets the fail bit without end of file, so it is reported here and not as an
    // empty picture.
    if (!in && !in.eof())
        throw Error("not a readable file: " + file.string());
    return Convert(text, svg2level::DisplayName(file.stem().string()), pieces, progress, stop);
}
