// Progress files (tessa --import-progress): a file is refused with ProgressFile::Error or read
// whole; what is read writes out as a file that reads back the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/ProgressFile.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    ProgressFile progress;
    try {
        progress = ProgressFile::Parse(std::string(reinterpret_cast<const char*>(bytes), size));
    } catch (const ProgressFile::Error&) {
        return 0;
    }
    const std::string written = progress.ToText();
    if (ProgressFile::Parse(written).ToText() != written) {
        std::fprintf(stderr, "written progress does not read back the same:\n%s\n",
                     written.c_str());
        std::abort();
    }
    return 0;
}
