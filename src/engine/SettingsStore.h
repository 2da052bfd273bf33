#pragma once
// Stored settings: a key-value store of 32-bit ints, floats and strings in an SQLite database
// (settings.db in the data folder), WAL journal, synchronous=FULL.
//
// The main thread never waits on the disk: set* changes what get* sees at once and hands the
// write to one background writer thread (queued writes of the same key are coalesced).
// Flush() returns once every handed-over write is durable. A batch that cannot be committed (a
// full disk, a lock held elsewhere) is logged once and kept: it goes again with the next write,
// the next Flush, and at Close. An unreadable database file is moved aside (kept, never deleted)
// and a fresh one started, with an error logged. A row whose kind column disagrees with what it
// holds is read by what it holds (text as a string), with an error logged.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class SettingsStore {
  public:
    static SettingsStore& I();

    // Opens (or reopens) the store in `dataDir`, creating the folder. Flushes and closes a store
    // that was open. Returns false (with a logged error) if no database could be opened at all;
    // the store then keeps values in memory only.
    bool Open(const std::filesystem::path& dataDir);
    // Flushes and closes; get*/set* afterwards work in memory only.
    void Close();
    bool IsOpen() const;
    const std::filesystem::path& DataDir() const;

    int getInt(const std::string& key, int defaultValue) const;
    float getFloat(const std::string& key, float defaultValue) const;
    std::string getString(const std::string& key, const std::string& defaultValue) const;
    bool hasKey(const std::string& key) const;
    // The value under `key` as text whatever its kind ("12", "0.5", the string); nullopt when
    // the key is absent.
    std::optional<std::string> getAsText(const std::string& key) const;

    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);

    // Blocks until every write handed over so far (and any kept from a failed batch) is tried.
    // Returns false when they could not be committed, and always while the store is not open:
    // values in memory only are not durable. The values stay readable in memory either way.
    bool Flush();

    ~SettingsStore();

  private:
    SettingsStore();
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
