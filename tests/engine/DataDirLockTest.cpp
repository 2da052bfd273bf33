// One game per data folder: the lock names who holds it, and a killed holder leaves none.
#include "engine/DataDirLock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempDir.h"

namespace {

using engine::DataDirLock;

TEST(DataDirLockTest, ASecondHolderIsRefusedWithTheProcessAndTheFolder) {
    testsupport::TempDir dir;
    DataDirLock first;
    ASSERT_TRUE(first.Take(dir.path()));
    DataDirLock second;
    EXPECT_FALSE(second.Take(dir.path()));
    EXPECT_NE(second.error().find("process " + std::to_string(getpid())), std::string::npos)
        << second.error();
    EXPECT_NE(second.error().find(dir.path().string()), std::string::npos) << second.error();
    first.Release();
    EXPECT_TRUE(second.Take(dir.path()));
}

// A game killed with the lock held (its pid still in the file) does not keep the player out.
TEST(DataDirLockTest, ALockLeftByAKilledProcessIsFree) {
    testsupport::TempDir dir;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataDirLock held;
        const char ok = held.Take(dir.path()) ? '1' : '0';
        (void)!write(ready[1], &ok, 1);
        pause();
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');
    DataDirLock lock;
    EXPECT_FALSE(lock.Take(dir.path()));
    EXPECT_NE(lock.error().find("process " + std::to_string(child)), std::string::npos)
        << lock.error();
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(lock.Take(dir.path())) << lock.error();
}

}  // namespace
