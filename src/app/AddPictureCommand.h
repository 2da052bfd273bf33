#pragma once
// `tessa --add-picture FILE.svg [--pieces N]`: converts a picture into the player's pictures of
// the data folder (`dataDir` empty: the default one) and exits. Exit code 0, or 1 with the
// reason on stderr (the data folder then unchanged).
#include <filesystem>

struct AddPictureCommand {
    static int Main(const std::filesystem::path& dataDir, const std::filesystem::path& file,
                    int pieces);
};
