#pragma once
// The player's progress as one portable JSON file, to carry it to another machine or data
// folder: the record (as the game stores it), the settings the player chose and the player's own
// pictures.
//
//   { "format": 2, "version": "1.0.0",
//     "record": { "RegisterTime": ..., "Extra": "{\"CompLevel\":...}", "DiamondValue": 50 },
//     "settings": { "language": 2, "sound": 1, "music": 0 },
//     "pictures": [ { "name": "Boat", "pieces": 30, "cleared": true, "level": "{...}" } ] }
//
// A setting the player never made is left out. Reading checks everything before anything is
// changed: the format, the record through the game's own reader (and that the reader keeps every
// field the file gives, so nothing is dropped silently), the settings' values, each picture as a
// picture being added is checked. Importing then keeps the current record under
// "<record key>.backup<yyyyMMddHHmmss>" and the current pictures folder under
// "pictures.backup<yyyyMMddHHmmss>", and stores the new ones. A format 1 file (before pictures)
// still imports and leaves the player's pictures as they are. Both work on the stored settings
// that are open (SettingsStore), so on any --data-dir.
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

class ProgressFile {
  public:
    static constexpr int Format = 2;
    static constexpr int FormatBeforePictures = 1;

    // A file that cannot be exported or imported; what() is the reason.
    class Error : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    std::string record;  // the stored text of the record
    std::optional<int> language, sound, music;
    std::optional<nlohmann::json> pictures;  // none in a format 1 file

    // The progress in the open stored settings. Throws Error when there is no readable record.
    static ProgressFile FromStore();
    // Checks `text` completely (see above). Throws Error with the reason.
    static ProgressFile Parse(const std::string& text);
    std::string ToText() const;
    // Keeps the current record under a backup key and the pictures folder beside it, then stores
    // this one's pictures, record and settings, and makes them durable. Returns what was kept
    // (the backup key, then the pictures' backup folder when there was one; empty when nothing).
    std::vector<std::string> Store() const;

    // The command-line entries: `dataDir` empty is the default data folder. Exit code 0, or 1
    // with the reason on stderr.
    static int ExportMain(const std::filesystem::path& dataDir, const std::filesystem::path& file);
    static int ImportMain(const std::filesystem::path& dataDir, const std::filesystem::path& file);
};
