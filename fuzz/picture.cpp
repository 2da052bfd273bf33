// A player's picture: any bytes as an SVG document, through the reader, the cutting into pieces
// and the checks of a level picture. What it accepts must read back as the picture it claims.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "puzzle/LevelPicture.h"
#include "puzzle/PictureImport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    PictureImport::Result result;
    try {
        result = PictureImport::Convert(text, text.substr(0, 8), 0);
    } catch (const PictureImport::Error&) {
        return 0;
    }
    const LevelPictureData data = LevelPicture::Read(result.level, false);
    if (!data.ok() || static_cast<int>(data.shapes.size()) != result.pieces ||
        result.pieces < PictureImport::MinPieces || result.pieces > PictureImport::MaxPieces)
        std::abort();
    return 0;
}
