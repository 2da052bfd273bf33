#pragma once
// The player's progress as one portable JSON file, to carry it to another machine or data
// folder: the record (as the game stores it) and the settings the player chose.
//
//   { "format": 1, "version": "1.0.0",
//     "record": { "RegisterTime": ..., "Extra": "{\"CompLevel\":...}", "DiamondValue": 50 },
//     "settings": { "language": 2, "sound": 1, "music": 0 } }
//
// A setting the player never made is left out. Reading checks everything before anything is
// changed: the format, the record through the game's own reader (and that the reader keeps every
// field the file gives, so nothing is dropped silently), the settings' values. Importing then
// keeps the current record under "<record key>.backup<yyyyMMddHHmmss>" and stores the new one.
// Both work on the stored settings that are open (SettingsStore), so on any --data-dir.
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

class ProgressFile {
  public:
    static constexpr int Format = 1;

    // A file that cannot be exported or imported; what() is the reason.
    class Error : public std::runtime_error {
      public:
        using std::runtime_error::runtime_error;
    };

    std::string record;  // the stored text of the record
    std::optional<int> language, sound, music;

    // The progress in the open stored settings. Throws Error when there is no readable record.
    static ProgressFile FromStore();
    // Checks `text` completely (see above). Throws Error with the reason.
    static ProgressFile Parse(const std::string& text);
    std::string ToText() const;
    // Keeps the current record under a backup key, then stores this one and its settings, and
    // makes it durable. Returns the backup key ("" when there was no record to keep).
    std::string Store() const;

    // The command-line entries: `dataDir` empty is the default data folder. Exit code 0, or 1
    // with the reason on stderr.
    static int ExportMain(const std::filesystem::path& dataDir, const std::filesystem::path& file);
    static int ImportMain(const std::filesystem::path& dataDir, const std::filesystem::path& file);
};
