#pragma once
// One game per data folder. Two copies of the game on one folder each save their own record
// over the other's, so the game holds an exclusive lock on "tessa.lock" in the folder while it
// runs (and so does an import). The lock is an flock(2) on the open file: the system releases it
// when the process ends however it ends, so a killed game never keeps the player out. The file
// holds the holder's process id, to say who has the folder.
//
//   engine::DataDirLock lock;
//   if (!lock.Take(dir)) { std::cerr << lock.error() << '\n'; return 1; }
//
// Reading the folder (an export) needs no lock: the stored settings allow readers meanwhile.
#include <filesystem>
#include <string>

namespace engine {

class DataDirLock {
  public:
    static constexpr const char* FileName = "tessa.lock";

    DataDirLock() = default;
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // Takes the lock of `dataDir` (creating the folder). False when another process holds it:
    // error() then says which process and where. A folder that cannot hold the lock file at all
    // (read-only) is not locked and gives true with a logged warning: nothing can be saved there
    // to be lost.
    bool Take(const std::filesystem::path& dataDir);
    void Release();
    bool Held() const { return _fd >= 0; }
    const std::string& error() const { return _error; }

  private:
    int _fd = -1;
    std::string _error;
};

}  // namespace engine
