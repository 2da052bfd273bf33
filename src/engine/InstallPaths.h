#pragma once
// Where the program finds its assets and fonts, wherever it was started from.
//
//   installed (P/bin/tessa):        P/share/tessa, fonts in P/share/tessa/fonts
//   the build folder's binary:      the source tree's assets/, the fonts copied into the build
//   a binary anywhere else:         the install data folder chosen at configure time when it
//                                   exists, else the source tree's assets/
#include <filesystem>

namespace engine {

class InstallPaths {
  public:
    // The folder of the running executable (empty when the system cannot tell).
    static std::filesystem::path ExecutableDir();
    // The asset folder for the running executable, by the rules above.
    static std::filesystem::path AssetsDir();
    // The font folder that goes with `assetsDir`: its fonts/ when present, else the build's.
    static std::filesystem::path FontDir(const std::filesystem::path& assetsDir);
};

}  // namespace engine
