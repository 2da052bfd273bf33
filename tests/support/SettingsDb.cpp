/*
 * Opens an existing SQLite file on a connection of its own and reads and writes its settings table
 * with prepared statements. Both WriteRow overloads go through one helper and differ only in how
 * they bind the third parameter. HoldWriteLock opens a transaction that ReleaseWriteLock rolls
 * back, so rows written between the two calls are discarded.
 */
#include "support/SettingsDb.h"

#include <sqlite3.h>

#include <functional>
#include <stdexcept>

namespace testsupport {

SettingsDb::SettingsDb(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = dataDir / "settings.db";
    // SQLITE_OPEN_CREATE is not given, so a missing file is an error instead of a new empty
    // database.
    if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error("cannot open " + file.string());
}

SettingsDb::~SettingsDb() {
    sqlite3_close(_db);
}

std::optional<std::string> SettingsDb::CommittedString(const std::string& key) const {
    sqlite3_stmt* st = nullptr;
    std::optional<std::string> value;
    if (sqlite3_prepare_v2(_db, "SELECT value FROM settings WHERE key = ?1", -1, &st, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW) {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            // A row holding SQL NULL gives an empty string, while a missing row leaves nullopt.
            // The explicit byte count keeps embedded zero bytes.
            value = std::string(text ? text : "", sqlite3_column_bytes(st, 0));
        }
    }
    sqlite3_finalize(st);
    return value;
}

namespace {

void Write(sqlite3* db, const std::string& key, const std::string& kind,
           const std::function<void(sqlite3_stmt*)>& bindValue) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db,
                                "INSERT OR REPLACE INTO settings (key, kind, value) "
                                "VALUES (?1, ?2, ?3)",
                                -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, kind.c_str(), -1, SQLITE_TRANSIENT);
        bindValue(st);
        // An INSERT returns no rows, so success is SQLITE_DONE, mapped here to SQLITE_OK for the
        // shared check below.
        rc = sqlite3_step(st) == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_OK)
        throw std::runtime_error(std::string("cannot write a row: ") + sqlite3_errmsg(db));
}

}  // namespace

void SettingsDb::WriteRow(const std::string& key, const std::string& kind,
                          const std::string& text) {
    Write(_db, key, kind, [&](sqlite3_stmt* st) {
        sqlite3_bind_text(st, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    });
}

void SettingsDb::WriteRow(const std::string& key, const std::string& kind, int value) {
    Write(_db, key, kind, [&](sqlite3_stmt* st) { sqlite3_bind_int(st, 3, value); });
}

void SettingsDb::HoldWriteLock() {
    // EXCLUSIVE takes the lock at once; a plain BEGIN would wait for the first statement.
    if (sqlite3_exec(_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("cannot lock: ") + sqlite3_errmsg(_db));
}

void SettingsDb::ReleaseWriteLock() {
    sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace testsupport
