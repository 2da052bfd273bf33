// The test engine's error rule: an error logged while it runs fails the test unless the test
// declared it; declared errors, warnings and errors after the run pass.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <thread>

#include "engine/Log.h"
#include "support/HeadlessEngine.h"

using engine::Log;
using engine::LogLevel;

TEST(HeadlessEngineTest, AnErrorTheTestDidNotDeclareFailsIt) {
    EXPECT_NONFATAL_FAILURE(
        {
            testsupport::HeadlessEngine eng;
            eng.ExpectError("disk full");
            Log::Write(LogLevel::Error, "write failed: disk full");
            std::thread([] { Log::Write(LogLevel::Error, "worker: table broken"); }).join();
        },
        "unexpected error log: \"worker: table broken\"");
}

TEST(HeadlessEngineTest, DeclaredErrorsAndOtherLevelsPass) {
    testsupport::HeadlessEngine eng;
    testsupport::ExpectError("disk full");  // the running engine, from anywhere
    Log::Write(LogLevel::Error, "write failed: disk full");
    Log::Write(LogLevel::Error, "write failed again: disk full");
    Log::Write(LogLevel::Warning, "slow frame");
    Log::Write(LogLevel::Log, "started");
}
