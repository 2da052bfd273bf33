/*
 * Checks that RunAll runs recorded steps newest first, including one recorded during the run, and
 * empties the record behind it.
 */
#include "engine/Teardown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(TeardownTest, StepsRunLastRecordedFirstIncludingThoseRecordedOnTheWay) {
    std::vector<std::string> ran;
    engine::Teardown::Record([&] { ran.push_back("first"); });
    engine::Teardown::Record([&] {
        ran.push_back("second");
        // Now the newest step, so it runs before the older "first".
        engine::Teardown::Record([&] { ran.push_back("made while ending"); });
    });
    engine::Teardown::RunAll();
    EXPECT_EQ(ran, (std::vector<std::string>{"second", "made while ending", "first"}));
    engine::Teardown::RunAll();  // nothing is left to run twice
    EXPECT_EQ(ran.size(), 3u);
}
