#pragma once
// Fixture of the player-data tests: a headless engine (stored settings in a temp folder, the
// wall clock frozen, local time = UTC), the level and goods tables of tests/fixtures/data, no
// record loaded, and a recorder of the events the actions post.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/DateTime.h"
#include "support/HeadlessEngine.h"

namespace datatest {

// Every event of the listened names, in delivery order, with its text payload ("" for none).
class EventRecorder {
  public:
    explicit EventRecorder(std::vector<std::string> names);
    ~EventRecorder();
    // Delivers the queued events (the start of the next frame) and returns what arrived since
    // the last call.
    std::vector<std::pair<std::string, std::string>> Deliver();

  private:
    std::vector<std::pair<std::string, std::string>> _got;
};

class DataTest : public ::testing::Test {
  public:
    static std::string Fixture(const std::string& name);

  protected:
    DataTest();
    ~DataTest() override;

    static void SetNow(int y, int mo, int d, int h = 0, int mi = 0, int s = 0);
    static void Advance(double seconds);
    // The stored text of the record ("" when never written).
    static std::string StoredRecord();
    static void StoreRecord(const std::string& text);

    std::unique_ptr<testsupport::HeadlessEngine> engine;
};

}  // namespace datatest
