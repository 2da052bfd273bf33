/*
 * Sends messages through the log helpers under a capture, then compares the full list of level and
 * text pairs, so order, level and wording are checked together.
 */
#include "core/QLog.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

using engine::LogLevel;
using QCore::QLog;

namespace {

TEST(QLogTest, FormatsNumberedPlaceholdersAndKeepsBadFormatsAsTheyStand) {
    testsupport::LogCapture logs;
    QLog::Log("plain {0} {{kept}}");
    QLog::Log("{1} of {0}", 3, std::string("five"));
    // Only argument 0 is given, so {1} has nothing to fill it and the text goes out unformatted.
    QLog::Log("missing {1}", 1);
    QLog::Log("broken {", 2);
    QLog::LogError("error {0}", 2.5);
    QLog::LogError("just an error");
    QLog::LogDeal(QCore::QLogLevel::Event, "event", {});

    const std::vector<std::pair<LogLevel, std::string>> expected = {
        {LogLevel::Log, "plain {0} {{kept}}"},
        {LogLevel::Log, "five of 3"},
        {LogLevel::Log, "missing {1}"},
        {LogLevel::Log, "broken {"},
        {LogLevel::Error, "error 2.5"},
        {LogLevel::Error, "just an error"},
        {LogLevel::Event, "event"},
    };
    EXPECT_EQ(logs.Messages(), expected);
}

}  // namespace
