// The game screen's progress hint: its percent text.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "screens/CompHint.h"

namespace {

// Compares the hint's text with a table of fractions: 0.125 is 12.5 percent and gives 12, 0.375 is
// 37.5 and gives 38, and 1.2 stops at 100.
TEST(CompHintTest, PercentTextRoundsHalvesToEvenAndClamps) {
    const std::vector<std::pair<float, const char*>> cases = {
        {1.2f, "100%"},  {-0.1f, "0%"}, {0.125f, "12%"}, {0.375f, "38%"},
        {0.135f, "14%"}, {0.5f, "50%"}, {1.0f, "100%"},  {0.0f, "0%"}};
    for (const auto& [p, text] : cases) EXPECT_EQ(CompHint::PercentText(p), text) << p;
}

}  // namespace
