#pragma once
// A second connection to the stored settings' database (settings.db in a data folder): reads
// what is committed on disk, apart from the store's own view, and can hold the database's
// write lock so that the store's writes fail meanwhile.
//
//   testsupport::SettingsDb db(eng.dataDir());
//   EXPECT_EQ(db.CommittedString("key"), "value");
//   db.HoldWriteLock();  ... a flush fails ...  db.ReleaseWriteLock();
#include <filesystem>
#include <optional>
#include <string>

struct sqlite3;

namespace testsupport {

class SettingsDb {
  public:
    explicit SettingsDb(const std::filesystem::path& dataDir);
    ~SettingsDb();
    SettingsDb(const SettingsDb&) = delete;
    SettingsDb& operator=(const SettingsDb&) = delete;

    // The committed text of `key`; nullopt when the key is not on disk.
    std::optional<std::string> CommittedString(const std::string& key) const;
    // Writes a row as another program could: any kind column, a text or an integer value.
    void WriteRow(const std::string& key, const std::string& kind, const std::string& text);
    void WriteRow(const std::string& key, const std::string& kind, int value);
    void HoldWriteLock();
    void ReleaseWriteLock();

  private:
    sqlite3* _db = nullptr;
};

}  // namespace testsupport
