/*
 * Writes strings, ints and floats through the storage wrapper and reads them back from the
 * engine's settings store. The fixture opens the store in a temporary directory before each test
 * and closes it afterwards.
 */
#include "core/QStorage.h"

#include <gtest/gtest.h>

#include "engine/SettingsStore.h"
#include "support/TempDir.h"

using QCore::QStorage;

namespace {

class QStorageTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(engine::SettingsStore::I().Open(dir.path())); }
    void TearDown() override { engine::SettingsStore::I().Close(); }
    testsupport::TempDir dir;
};

TEST_F(QStorageTest, KeysNeverWrittenGiveTheDefault) {
    auto& s = QStorage::I();
    EXPECT_EQ(s.getString("never.string", ""), "");
    EXPECT_EQ(s.getString("never.string", "fallback"), "fallback");
    EXPECT_EQ(s.getInt("never.int", 0), 0);
    EXPECT_EQ(s.getInt("never.int", -7), -7);
    EXPECT_FLOAT_EQ(s.getFloat("never.float", 0.5f), 0.5f);
}

TEST_F(QStorageTest, ValuesAreVisibleAtOnceAndSurviveAReopen) {
    auto& s = QStorage::I();
    // Longer than 65535, the most a 16-bit length can hold.
    const std::string record(70000, 'r');
    s.setString("storage.record", record);
    s.setInt("storage.lang", 3);
    s.setFloat("storage.volume", 0.25f);
    EXPECT_EQ(s.getString("storage.record", ""), record);
    EXPECT_EQ(s.getInt("storage.lang", 0), 3);

    engine::SettingsStore::I().Close();
    ASSERT_TRUE(engine::SettingsStore::I().Open(dir.path()));
    EXPECT_EQ(s.getString("storage.record", ""), record);
    EXPECT_EQ(s.getInt("storage.lang", 0), 3);
    // The default of 1.0 differs from the stored 0.25, so a value lost in the reopen would show.
    EXPECT_FLOAT_EQ(s.getFloat("storage.volume", 1.0f), 0.25f);
}

}  // namespace
