// Level picture files: the reader, then the vector drawing thumbnails are made from.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Log.h"
#include "puzzle/LevelPicture.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    const LevelPictureData data = LevelPicture::Read(text, size % 2 == 1);
    if (!data.ok())
        return 0;
    // A good picture has something to draw inside a box of some extent.
    if (data.shapes.empty() || !(data.minX <= data.maxX) || !(data.minY <= data.maxY))
        std::abort();
    LevelPicture::ToVectorPicture(data);
    return 0;
}
