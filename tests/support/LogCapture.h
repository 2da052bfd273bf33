#pragma once
// Collects what is logged through engine::Log (and so through QLog) while it lives.
//
//   testsupport::LogCapture logs;
//   ... code that logs ...
//   EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "cannot open"));
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"

namespace testsupport {

class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Whether a message of `level` containing `text` was logged.
    bool Contains(engine::LogLevel level, const std::string& text) const;
    int Count(engine::LogLevel level) const;
    std::vector<std::pair<engine::LogLevel, std::string>> Messages() const;

  private:
    mutable std::mutex _mutex;  // messages may come from any thread
    std::vector<std::pair<engine::LogLevel, std::string>> _messages;
    int _id;
};

}  // namespace testsupport
