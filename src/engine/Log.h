#pragma once
// The one log sink below the game: stderr (unless quiet) and a log file in the data folder.
// The game's QLog writes through here; tests can listen to what is written.
#include <filesystem>
#include <functional>
#include <string>

namespace engine {

enum class LogLevel : int { Log = 0, Warning = 1, Error = 2, Event = 3 };

class Log {
  public:
    static void Write(LogLevel level, const std::string& message);
    static void SetQuiet(bool quiet);
    // Appends every message to `file` from now on (empty path: no file). False when the file
    // cannot be opened (said on stderr); no file is written then.
    static bool SetFile(const std::filesystem::path& file);
    // Listeners see every message (tests capture logs this way). Returns an id for removal.
    using Listener = std::function<void(LogLevel, const std::string&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}  // namespace engine
