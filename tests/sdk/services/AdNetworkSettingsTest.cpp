// The simulated ad network's settings: the shipped file, the command line over it, and clear
// errors that change nothing.
#include <gtest/gtest.h>

#include <stdexcept>

#include "sdk/services/AdNetworkSettings.h"
#include "support/HeadlessEngine.h"

namespace services {
namespace {

TEST(AdNetworkSettingsTest, CommandLineOverridesTheFileKeyByKey) {
    testsupport::HeadlessEngine engine;
    AdNetworkSettings::SetCommandLine("fill=0.25,latency=3");
    const AdNetworkSettings s = AdNetworkSettings::Load();
    // The command line is shared static state, so it is cleared for the tests that follow.
    AdNetworkSettings::SetCommandLine("");
    EXPECT_DOUBLE_EQ(s.fill, 0.25);
    EXPECT_DOUBLE_EQ(s.latency, 3);
    EXPECT_DOUBLE_EQ(s.video, 15);  // from the file
    EXPECT_DOUBLE_EQ(s.skip, 3);
}

TEST(AdNetworkSettingsTest, BadItemsAreRefusedAndChangeNothing) {
    // In "fill=0.5," the first item is valid and an empty one follows. Fill still stays at 0.9, so
    // a string is applied as a whole or not at all.
    for (const char* settings : {"fill=1.5", "latency=-1", "fill", "colour=3", "fill=abc",
                                 "fill=0.5,", "latency=1x", "timeout=2"}) {
        AdNetworkSettings s;
        EXPECT_THROW(s.Apply(settings), std::invalid_argument) << settings;
        EXPECT_DOUBLE_EQ(s.fill, 0.9) << settings;
        EXPECT_DOUBLE_EQ(s.latency, 1.5) << settings;
    }
    AdNetworkSettings s;
    EXPECT_THROW(s.ApplyJson(R"({"fill": "high"})"), std::invalid_argument);
    EXPECT_THROW(s.ApplyJson("[1]"), std::invalid_argument);
    // Well-formed but nested 100000 deep: it must be refused with the usual exception and not
    // exhaust the stack.
    EXPECT_THROW(s.ApplyJson(std::string(100000, '[') + std::string(100000, ']')),
                 std::invalid_argument);
    // A bad command line is refused as soon as it is set, before any Load().
    EXPECT_THROW(AdNetworkSettings::SetCommandLine("fill=9"), std::invalid_argument);
}

}  // namespace
}  // namespace services
