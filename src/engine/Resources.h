#pragma once
// The app's built-in resources: the assets folder. A resource is named by its path without
// extension ("data/TableLevel", "kite/01_main", "music/get"); the file is found with any of the
// known extensions. Names resolve inside the asset root only: absolute names and ".." segments
// are refused with ResourceNameError.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class ResourceNameError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Resources {
  public:
    // Asset root; defaults to the source tree's assets folder. Names resolve on any thread.
    static void SetRoot(const std::filesystem::path& root);
    static std::filesystem::path Root();

    // The file a resource name stands for: the exact name if it exists as a file, else the
    // name with the first known extension that exists (.json .txt .png .jpg .ogg .wav .ttf
    // .ttc .tsv, none). Empty when nothing matches. Throws ResourceNameError for bad names.
    // A name below a mounted prefix is found in the mount's folder instead.
    static std::filesystem::path Resolve(const std::string& name);
    // Names "<prefix>/..." resolve inside `folder` (a folder outside the assets, such as one in
    // the data folder), with the same checks. Mounts last for the run.
    static void Mount(const std::string& prefix, const std::filesystem::path& folder);
    static bool Exists(const std::string& name);

    static std::optional<std::string> LoadText(const std::string& name);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& name);

    // Completes in a later frame (never inside the call), on the main thread.
    using TextCallback = std::function<void(std::optional<std::string>)>;
    static void LoadTextAsync(const std::string& name, TextCallback done);

    // Frame loop side: completes the asynchronous loads that are due.
    static void PumpAsync();
    static void Reset();
};

}  // namespace engine
