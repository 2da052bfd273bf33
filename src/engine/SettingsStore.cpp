#include "engine/SettingsStore.h"

// Sections: values and the database (Db), the writer thread, opening (with the move-aside of an
// unreadable file), the public get/set/flush.
#include <sqlite3.h>

#include <condition_variable>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <sstream>
#include <thread>
#include <unordered_map>
#include <variant>

#include "engine/Browser.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "engine/Thread.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;
// A queued write: a value, or nullopt for a deletion.
using Write = std::optional<Value>;

constexpr const char* kKinds[] = {"int", "float", "string"};

void LogError(const std::string& message) {
    Log::Write(LogLevel::Error, "settings: " + message);
}

bool IsUnreadable(int rc) {
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// One SQLite connection with the store's two statements. Opened on the main thread, then used
// by the writer thread only.
#ifdef __EMSCRIPTEN__
// The page's file system has no shared memory for a write-ahead log.
constexpr const char* kJournalMode = "PRAGMA journal_mode=DELETE";
#else
constexpr const char* kJournalMode = "PRAGMA journal_mode=WAL";
#endif

class Db {
  public:
    ~Db() { Close(); }

    // Returns the SQLite result code of the first step that failed (SQLITE_OK on success).
    int Open(const std::filesystem::path& file, std::map<std::string, Value>& values) {
        int rc = sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
        if (rc == SQLITE_OK)
            rc = Exec(kJournalMode);
        if (rc == SQLITE_OK)
            rc = Exec("PRAGMA synchronous=FULL");
        if (rc == SQLITE_OK)
            rc = Exec(
                "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, kind TEXT NOT NULL, "
                "value)");
        if (rc == SQLITE_OK)
            rc = Load(values);
        if (rc == SQLITE_OK)
            rc = Prepare();
        if (rc != SQLITE_OK) {
            _error = _db ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
            Close();
        }
        return rc;
    }

    void Close() {
        sqlite3_finalize(_upsert);
        sqlite3_finalize(_delete);
        sqlite3_close(_db);
        _upsert = _delete = nullptr;
        _db = nullptr;
    }

    const std::string& error() const { return _error; }

    // Commits a batch in one transaction. On failure returns false with error() saying why
    // (the failing step's own message, not the rollback's).
    bool Commit(const std::unordered_map<std::string, Write>& batch) {
        if (Exec("BEGIN IMMEDIATE") != SQLITE_OK)
            return Fail("begin");
        for (auto& [key, write] : batch) {
            if (!Store(key, write)) {
                Exec("ROLLBACK");
                return false;
            }
        }
        if (Exec("COMMIT") != SQLITE_OK) {
            Fail("commit");
            if (!sqlite3_get_autocommit(_db))
                Exec("ROLLBACK");
            return false;
        }
        return true;
    }

  private:
    int Exec(const char* sql) { return sqlite3_exec(_db, sql, nullptr, nullptr, nullptr); }

    bool Fail(const std::string& what) {
        _error = what + " failed: " + sqlite3_errmsg(_db);
        return false;
    }

    int Prepare() {
        int rc = sqlite3_prepare_v2(
            _db,
            "INSERT INTO settings (key, kind, value) VALUES (?1, ?2, ?3) "
            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
            -1, &_upsert, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_prepare_v2(_db, "DELETE FROM settings WHERE key = ?1", -1, &_delete,
                                    nullptr);
        return rc;
    }

    int Load(std::map<std::string, Value>& values) {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(_db, "SELECT key, kind, value FROM settings", -1, &st, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            rc = SQLITE_OK;
            auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            if (!keyText)
                continue;
            auto* kindText = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            if (std::optional<Value> value = RowValue(st, keyText, kindText ? kindText : ""))
                values[keyText] = std::move(*value);
        }
        sqlite3_finalize(st);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    }

    // A row's value by its kind column. A row whose kind does not match what it holds (another
    // program's write, a damaged row) is read by what it holds, so a string is never taken as
    // absent and overwritten; that is logged.
    static std::optional<Value> RowValue(sqlite3_stmt* st, const std::string& key,
                                         const std::string& kind) {
        const int held = sqlite3_column_type(st, 2);
        const bool text = held == SQLITE_TEXT || held == SQLITE_BLOB;
        if (kind == kKinds[2] || text) {
            if (kind != kKinds[2])
                LogError("key \"" + key + "\" is recorded as kind \"" + kind +
                         "\" but holds text; read as a string");
            auto* chars = reinterpret_cast<const char*>(sqlite3_column_blob(st, 2));
            return std::string(chars ? chars : "", sqlite3_column_bytes(st, 2));
        }
        const bool known = kind == kKinds[0] || kind == kKinds[1];
        if (held == SQLITE_NULL) {
            LogError("key \"" + key + "\" of kind \"" + kind + "\" holds no value; ignored");
            return std::nullopt;
        }
        if (!known)
            LogError("key \"" + key + "\" has an unknown kind \"" + kind + "\"; read as " +
                     (held == SQLITE_INTEGER ? "an int" : "a float"));
        if (kind == kKinds[0] || (!known && held == SQLITE_INTEGER))
            return sqlite3_column_int(st, 2);
        return static_cast<float>(sqlite3_column_double(st, 2));
    }

    bool Store(const std::string& key, const Write& write) {
        sqlite3_stmt* st = write ? _upsert : _delete;
        sqlite3_reset(st);
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (write) {
            sqlite3_bind_text(st, 2, kKinds[write->index()], -1, SQLITE_STATIC);
            if (auto* i = std::get_if<int>(&*write))
                sqlite3_bind_int(st, 3, *i);
            if (auto* f = std::get_if<float>(&*write))
                sqlite3_bind_double(st, 3, *f);
            if (auto* s = std::get_if<std::string>(&*write))
                sqlite3_bind_text(st, 3, s->data(), static_cast<int>(s->size()), SQLITE_STATIC);
        }
        int rc = sqlite3_step(st);
        sqlite3_clear_bindings(st);
        if (rc != SQLITE_DONE)
            return Fail("write of \"" + key + "\"");
        return true;
    }

    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _delete = nullptr;
    std::string _error;
};

std::string Timestamp() {
    std::time_t t = std::chrono::system_clock::to_time_t(Clock::Now());
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// Moves an unreadable database (and its journal files) aside under a name that is not taken.
bool MoveAside(const std::filesystem::path& file) {
    std::error_code ec;
    std::string base = file.string() + ".unreadable-" + Timestamp();
    std::string target = base;
    for (int n = 1; std::filesystem::exists(target, ec); ++n)
        target = base + "-" + std::to_string(n);
    std::filesystem::rename(file, target, ec);
    if (ec) {
        LogError("cannot move " + file.string() + " aside: " + ec.message());
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path journal = file.string() + suffix;
        if (std::filesystem::exists(journal, ec))
            std::filesystem::rename(journal, target + suffix, ec);
    }
    LogError(file.string() + " is not a readable settings database; kept as " + target +
             ", starting a new one");
    return true;
}

}  // namespace

struct SettingsStore::Impl {
    mutable std::mutex mutex;
    std::condition_variable wake;     // writer: work or stop
    std::condition_variable durable;  // Flush: a batch was committed
    std::map<std::string, Value> values;
    std::unordered_map<std::string, Write> queue;
    std::unordered_map<std::string, Write> failed;  // the writes of batches that did not commit
    bool failing = false;                           // the last commit failed (and was logged)
    std::uint64_t handedOver = 0;                   // writes queued so far
    std::uint64_t committed = 0;                    // writes settled (committed or failed) so far
    bool lastBatchFailed = false;
    bool stop = false;
    bool open = false;
    std::filesystem::path dataDir;
    Db db;
    std::thread writer;

    void Enqueue(const std::string& key, Write write) {
        {
            std::lock_guard lock(mutex);
            if (write) {
                values[key] = *write;
            } else {
                values.erase(key);
            }
            if (!open)
                return;
            queue[key] = std::move(write);
            ++handedOver;
        }
        wake.notify_one();
    }

    void WriterLoop() {
        std::unique_lock lock(mutex);
        bool finalTry = false;
        for (;;) {
            wake.wait(lock, [&] { return stop || !queue.empty(); });
            if (queue.empty()) {
                if (failed.empty() || finalTry)
                    return;
                finalTry = true;  // closing: one more try at what failed
            }
            WriteBatch(lock);
        }
    }

    // Commits what failed before and, over it, what was queued since, with the lock released
    // meanwhile.
    void WriteBatch(std::unique_lock<std::mutex>& lock) {
        auto batch = std::move(failed);
        failed.clear();
        for (auto& [key, write] : queue) batch[key] = std::move(write);
        queue.clear();
        std::uint64_t upTo = handedOver;
        lock.unlock();
        bool ok = db.Commit(batch);
#ifdef __EMSCRIPTEN__
        ok = ok && Browser::WriteBackStorage();  // durable once the browser's storage has it
#endif
        lock.lock();
        Settle(ok, std::move(batch));
        committed = upTo;
        durable.notify_all();
    }

    // A failed batch is kept for the next write (or Flush); a run of failures is logged once,
    // and the recovery too.
    void Settle(bool ok, std::unordered_map<std::string, Write> batch) {
        lastBatchFailed = !ok;
        if (ok) {
            if (failing)
                Log::Write(LogLevel::Log, "settings: the writes that had failed are now on disk");
            failing = false;
            return;
        }
        for (auto& [key, write] : batch) failed.try_emplace(key, std::move(write));
        if (!failing)
            LogError(db.error() + "; " + std::to_string(failed.size()) +
                     " value(s) kept to be written again");
        failing = true;
    }

    bool Flush() {
        std::unique_lock lock(mutex);
        if (!open)
            return false;  // nothing can become durable
#ifdef __EMSCRIPTEN__
        // The page has no writer thread: a flush writes the queue itself.
        if (!queue.empty() || !failed.empty())
            WriteBatch(lock);
#else
        if (queue.empty() && !failed.empty()) {
            queue = std::move(failed);  // try again now
            failed.clear();
            ++handedOver;
            wake.notify_one();
        }
        std::uint64_t target = handedOver;
        durable.wait(lock, [&] { return committed >= target; });
#endif
        return !lastBatchFailed;
    }

    template <class T>
    T Get(const std::string& key, T defaultValue) const {
        std::lock_guard lock(mutex);
        auto it = values.find(key);
        if (it == values.end())
            return defaultValue;
        if (auto* v = std::get_if<T>(&it->second))
            return *v;
        return defaultValue;  // a key of another kind reads as absent
    }
};

SettingsStore& SettingsStore::I() {
    static SettingsStore store;
    return store;
}

SettingsStore::SettingsStore() : _impl(std::make_unique<Impl>()) {}

SettingsStore::~SettingsStore() {
    Close();
}

bool SettingsStore::Open(const std::filesystem::path& dataDir) {
    Close();
    auto& d = *_impl;
    d.dataDir = dataDir;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    std::filesystem::path file = dataDir / "settings.db";
    std::map<std::string, Value> loaded;
    int rc = d.db.Open(file, loaded);
    if (IsUnreadable(rc) && MoveAside(file)) {
        loaded.clear();
        rc = d.db.Open(file, loaded);
    }
    if (rc != SQLITE_OK) {
        LogError("cannot open " + file.string() + ": " + d.db.error() +
                 "; values are kept in memory only");
        return false;
    }
    {
        std::lock_guard lock(d.mutex);
        d.values = std::move(loaded);
        d.failed.clear();  // another folder's writes do not follow
        d.failing = false;
        d.stop = false;
        d.open = true;
    }
#ifndef __EMSCRIPTEN__
    d.writer = StartNamedThread("settings-writer", [&d] { d.WriterLoop(); });
#endif
    Log::Write(LogLevel::Log, "settings: values are kept in " + file.string());
    return true;
}

void SettingsStore::Close() {
    auto& d = *_impl;
#ifdef __EMSCRIPTEN__
    if (!IsOpen())
        return;
    d.Flush();
#else
    if (!d.writer.joinable())
        return;
    {
        std::lock_guard lock(d.mutex);
        d.stop = true;  // the writer drains the queue before it ends
    }
    d.wake.notify_one();
    d.writer.join();
#endif
    std::lock_guard lock(d.mutex);
    if (!d.failed.empty())
        LogError(std::to_string(d.failed.size()) +
                 " value(s) could not be written before the store closed; they are lost");
    d.open = false;
    d.db.Close();
}

bool SettingsStore::IsOpen() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->open;
}

const std::filesystem::path& SettingsStore::DataDir() const {
    return _impl->dataDir;
}

int SettingsStore::getInt(const std::string& key, int defaultValue) const {
    return _impl->Get(key, defaultValue);
}

float SettingsStore::getFloat(const std::string& key, float defaultValue) const {
    return _impl->Get(key, defaultValue);
}

std::string SettingsStore::getString(const std::string& key,
                                     const std::string& defaultValue) const {
    return _impl->Get(key, defaultValue);
}

bool SettingsStore::hasKey(const std::string& key) const {
    std::lock_guard lock(_impl->mutex);
    return _impl->values.count(key) > 0;
}

std::optional<std::string> SettingsStore::getAsText(const std::string& key) const {
    std::lock_guard lock(_impl->mutex);
    auto it = _impl->values.find(key);
    if (it == _impl->values.end())
        return std::nullopt;
    if (auto* s = std::get_if<std::string>(&it->second))
        return *s;
    if (auto* i = std::get_if<int>(&it->second))
        return std::to_string(*i);
    std::ostringstream text;
    text << std::get<float>(it->second);
    return text.str();
}

void SettingsStore::setInt(const std::string& key, int value) {
    _impl->Enqueue(key, Value(value));
}

void SettingsStore::setFloat(const std::string& key, float value) {
    _impl->Enqueue(key, Value(value));
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
    _impl->Enqueue(key, Value(value));
}

void SettingsStore::deleteKey(const std::string& key) {
    _impl->Enqueue(key, std::nullopt);
}

bool SettingsStore::Flush() {
    return _impl->Flush();
}

}  // namespace engine
