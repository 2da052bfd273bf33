/*
 * Picks the asset and font folders by probing the disk, starting from the running executable's
 * folder and falling back to paths fixed at build time.
 */
#include "engine/InstallPaths.h"
#include "BuildPaths.h"

#include <SDL.h>

namespace engine {
namespace {

bool SameFolder(const std::filesystem::path& a, const std::filesystem::path& b) {
    // With an error code, a folder that does not exist compares as false instead of throwing.
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

bool IsFolder(const std::filesystem::path& dir) {
    std::error_code ec;
    return std::filesystem::is_directory(dir, ec);
}

}  // namespace

std::filesystem::path InstallPaths::ExecutableDir() {
    char* base = SDL_GetBasePath();  // needs no SDL_Init
    if (!base)
        return {};
    // The path copies the string, which SDL leaves to the caller to free.
    std::filesystem::path dir(base);
    SDL_free(base);
    return dir;
}

std::filesystem::path InstallPaths::AssetsDir() {
    const std::filesystem::path exe = ExecutableDir();
    if (!exe.empty()) {
        // From P/bin/ this gives P/share/tessa; it is tested before the build folder, so an
        // install layout wins.
        const std::filesystem::path beside = (exe / ".." / "share" / "tessa").lexically_normal();
        if (IsFolder(beside))
            return beside;
        if (SameFolder(exe, TESSA_BINARY_DIR))
            return TESSA_SOURCE_ASSETS;
    }
    if (IsFolder(TESSA_INSTALL_DATA_DIR))
        return TESSA_INSTALL_DATA_DIR;
    return TESSA_SOURCE_ASSETS;
}

std::filesystem::path InstallPaths::FontDir(const std::filesystem::path& assetsDir) {
    const std::filesystem::path bundled = assetsDir / "fonts";
    return IsFolder(bundled) ? bundled : std::filesystem::path(TESSA_FONT_DIR);
}

}  // namespace engine
