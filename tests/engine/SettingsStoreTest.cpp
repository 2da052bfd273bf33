#include "engine/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/resource.h>

#include <fstream>

#include "support/LogCapture.h"
#include "support/SettingsDb.h"
#include "support/TempDir.h"

using engine::SettingsStore;

namespace {

std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& dir,
                                                     const std::string& prefix) {
    std::vector<std::filesystem::path> found;
    for (auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            found.push_back(entry.path());
    return found;
}

class SettingsStoreTest : public ::testing::Test {
  protected:
    void TearDown() override { store.Close(); }
    testsupport::TempDir dir;
    SettingsStore& store = SettingsStore::I();
};

TEST_F(SettingsStoreTest, ValuesSurviveCloseAndReopen) {
    ASSERT_TRUE(store.Open(dir.path()));
    std::string big(200000, 'x');
    big[1234] = '\0';  // strings are bytes, not C strings
    store.setInt("int", -7);
    store.setFloat("float", 0.25f);
    store.setString("string", big);
    store.setString("empty", "");
    store.setInt("overwritten", 1);
    store.setInt("overwritten", 2);
    store.setString("gone", "x");
    store.deleteKey("gone");
    store.setInt("kind", 5);
    store.setString("kind", "now a string");
    // get* sees writes at once, before anything is on disk.
    EXPECT_EQ(store.getInt("int", 0), -7);
    store.Close();

    ASSERT_TRUE(store.Open(dir.path()));
    EXPECT_EQ(store.getInt("int", 0), -7);
    EXPECT_EQ(store.getFloat("float", 0), 0.25f);
    EXPECT_EQ(store.getString("string", ""), big);
    EXPECT_TRUE(store.hasKey("empty"));
    EXPECT_EQ(store.getString("empty", "default"), "");
    EXPECT_EQ(store.getInt("overwritten", 0), 2);
    EXPECT_FALSE(store.hasKey("gone"));
    EXPECT_EQ(store.getString("kind", ""), "now a string");
    // A key of another kind, and a key never written, read as the default.
    EXPECT_EQ(store.getInt("kind", 42), 42);
    EXPECT_EQ(store.getString("never", ""), "");
    EXPECT_EQ(store.getInt("never", 9), 9);
}

TEST_F(SettingsStoreTest, KeysAndValuesAreDataNotSql) {
    ASSERT_TRUE(store.Open(dir.path()));
    const std::string key = "k'); DROP TABLE settings; --";
    store.setString(key, "v'\"");
    store.setInt("other", 3);
    store.Close();
    ASSERT_TRUE(store.Open(dir.path()));
    EXPECT_EQ(store.getString(key, ""), "v'\"");
    EXPECT_EQ(store.getInt("other", 0), 3);
}

TEST_F(SettingsStoreTest, UnreadableFileIsKeptAsideAndAFreshStoreWorks) {
    const std::string garbage = "this is not a database, just some bytes the player cares about";
    {
        std::ofstream out(dir.path() / "settings.db", std::ios::binary);
        for (int i = 0; i < 100; ++i) out << garbage;
    }
    testsupport::LogCapture logs;
    ASSERT_TRUE(store.Open(dir.path()));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "settings.db.unreadable-"));

    auto aside = FilesStartingWith(dir.path(), "settings.db.unreadable-");
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream in(aside[0], std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept.size(), garbage.size() * 100);
    EXPECT_EQ(kept.substr(0, garbage.size()), garbage);

    store.setInt("fresh", 1);
    store.Close();
    ASSERT_TRUE(store.Open(dir.path()));
    EXPECT_EQ(store.getInt("fresh", 0), 1);
    EXPECT_EQ(FilesStartingWith(dir.path(), "settings.db.unreadable-").size(), 1u);
}

// The writer commits in the background; a process killed right after Flush returns must lose
// nothing that was set before it.
TEST_F(SettingsStoreTest, FlushedValuesSurviveAKilledProcess) {
    constexpr int kCount = 300;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SettingsStore& s = SettingsStore::I();
        if (!s.Open(dir.path()))
            _exit(3);
        for (int i = 0; i < kCount; ++i)
            s.setString("key" + std::to_string(i), std::string(1000 + i, char('a' + i % 26)));
        s.setInt("last", kCount);
        s.Flush();
        kill(getpid(), SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    ASSERT_TRUE(store.Open(dir.path()));
    for (int i = 0; i < kCount; ++i)
        ASSERT_EQ(store.getString("key" + std::to_string(i), ""),
                  std::string(1000 + i, char('a' + i % 26)))
            << i;
    EXPECT_EQ(store.getInt("last", 0), kCount);
}

int ThreadsNamed(const std::string& name) {
    int n = 0;
    for (auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string line;
        std::getline(comm, line);
        n += line == name;
    }
    return n;
}

TEST_F(SettingsStoreTest, OneNamedWriterThreadWhileOpen) {
    ASSERT_TRUE(store.Open(dir.path()));
    ASSERT_TRUE(store.Open(dir.path()));  // reopening replaces the writer
    EXPECT_EQ(ThreadsNamed("settings-writer"), 1);
    store.Close();
    EXPECT_EQ(ThreadsNamed("settings-writer"), 0);
}

// Values in memory only are not durable: a flush that said so would let a purchase be answered
// complete and then lost at exit.
TEST_F(SettingsStoreTest, WithoutAnOpenStoreValuesLiveInMemoryAndAFlushFails) {
    store.setInt("mem", 4);
    EXPECT_EQ(store.getInt("mem", 0), 4);
    EXPECT_FALSE(store.Flush());

    std::filesystem::create_directories(dir.path() / "settings.db");  // a folder in its place
    testsupport::LogCapture logs;
    EXPECT_FALSE(store.Open(dir.path()));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "in memory only"));
    store.setString("mem", "text");
    EXPECT_EQ(store.getString("mem", ""), "text");
    EXPECT_FALSE(store.Flush());
}

// A batch that cannot be committed (here the database's write lock is held elsewhere) is not
// dropped: it goes again with the next write, and the run of failures is logged once.
TEST_F(SettingsStoreTest, AFailedBatchIsKeptAndWrittenWithTheNextOne) {
    ASSERT_TRUE(store.Open(dir.path()));
    testsupport::SettingsDb db(dir.path());
    testsupport::LogCapture logs;
    db.HoldWriteLock();
    store.setString("first", "a");
    EXPECT_FALSE(store.Flush());
    store.setString("second", "b");
    EXPECT_FALSE(store.Flush());
    EXPECT_FALSE(store.Flush());  // a flush tries the kept writes again
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "begin failed: database is locked"));
    db.ReleaseWriteLock();

    store.setString("third", "c");
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(db.CommittedString("first"), "a");
    EXPECT_EQ(db.CommittedString("second"), "b");
    EXPECT_EQ(db.CommittedString("third"), "c");
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Log, "now on disk"));

    // Kept writes also go at Flush alone, and at Close.
    db.HoldWriteLock();
    store.setString("first", "a2");
    EXPECT_FALSE(store.Flush());
    db.ReleaseWriteLock();
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(db.CommittedString("first"), "a2");
    db.HoldWriteLock();
    store.setString("second", "b2");
    EXPECT_FALSE(store.Flush());
    db.ReleaseWriteLock();
    store.Close();
    EXPECT_EQ(db.CommittedString("second"), "b2");

    // What still cannot be written when the store closes is said to be lost.
    ASSERT_TRUE(store.Open(dir.path()));
    db.HoldWriteLock();
    store.setString("third", "c2");
    EXPECT_FALSE(store.Flush());
    store.Close();
    db.ReleaseWriteLock();
    EXPECT_EQ(db.CommittedString("third"), "c");
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "1 value(s) could not be written before"));
}

// A full disk: the commit's own error is logged, not that of the rollback after it. The child
// process may write files of at most 64 KiB, so the write-ahead log cannot take the batch.
TEST_F(SettingsStoreTest, ACommitThatFailsIsLoggedWithItsOwnError) {
    ASSERT_TRUE(store.Open(dir.path()));
    store.setString("small", "x");
    ASSERT_TRUE(store.Flush());
    store.Close();
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{64 * 1024, 64 * 1024};
        setrlimit(RLIMIT_FSIZE, &limit);
        testsupport::LogCapture logs;
        SettingsStore& s = SettingsStore::I();
        if (!s.Open(dir.path()))
            _exit(3);
        s.setString("big", std::string(1 << 20, 'x'));
        const bool flushed = s.Flush();
        const bool ownError = logs.Contains(engine::LogLevel::Error, "commit failed") ||
                              logs.Contains(engine::LogLevel::Error, "write of \"big\" failed");
        const bool rollbackError = logs.Contains(engine::LogLevel::Error, "no transaction");
        _exit(flushed ? 4 : rollbackError ? 5 : ownError ? 0 : 6);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "4: flushed, 5: the rollback's error, 6: no error";
    ASSERT_TRUE(store.Open(dir.path()));
    EXPECT_EQ(store.getString("small", ""), "x");
}

// Rows written by another program, or damaged, whose kind column disagrees with the value:
// text is read as a string (never taken as absent and overwritten), numbers by what they are.
TEST_F(SettingsStoreTest, ARowOfAWrongKindIsReadByWhatItHolds) {
    ASSERT_TRUE(store.Open(dir.path()));
    store.Close();
    {
        testsupport::SettingsDb db(dir.path());
        db.WriteRow("text as int", "int", R"({"DiamondValue":5})");
        db.WriteRow("text of no kind", "blob?", "hello");
        db.WriteRow("int as string", "string", 12);
        db.WriteRow("int of no kind", "", 7);
        db.WriteRow("int", "int", 3);
    }
    testsupport::LogCapture logs;
    ASSERT_TRUE(store.Open(dir.path()));
    EXPECT_EQ(store.getString("text as int", ""), R"({"DiamondValue":5})");
    EXPECT_EQ(store.getString("text of no kind", ""), "hello");
    EXPECT_EQ(store.getString("int as string", ""), "12");
    EXPECT_EQ(store.getInt("int of no kind", 0), 7);
    EXPECT_EQ(store.getAsText("int of no kind"), "7");
    EXPECT_EQ(store.getInt("int", 0), 3);
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 3);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error,
                              "\"text as int\" is recorded as kind \"int\" but holds text"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "\"int of no kind\" has an unknown kind"));
}

}  // namespace
