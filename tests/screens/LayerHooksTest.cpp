/*
 * Runs LayerHooks through its cycle on a fresh engine: nothing set, Check throwing, then Install
 * filling the whole list.
 */
#include "screens/LayerHooks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/HeadlessEngine.h"

namespace {

// Each run starts with no hook set, whatever the run before installed.
TEST(LayerHooksTest, EveryHookIsSetForTheRunAndGoneWithIt) {
    // Compared whole with Unset(), so both the order and the wording must match what it returns.
    const std::vector<std::string> all = {
        "the blur behind pop-ups",
        "the toolkit's click sound",
        "the credit of a verified purchase",
        "a window's rewarded video",
        "the record's notices",
    };
    for (int run = 0; run < 2; ++run) {
        testsupport::HeadlessEngine eng;
        EXPECT_EQ(LayerHooks::Unset(), all);
        try {
            LayerHooks::Check();
            ADD_FAILURE() << "no hook is set, and the check let it pass";
        } catch (const std::logic_error& e) {
            // The fragment spans two neighbouring names, so it also pins the separator and a
            // message that lists several hooks.
            EXPECT_NE(std::string(e.what()).find("the toolkit's click sound, the credit"),
                      std::string::npos)
                << e.what();
        }
        LayerHooks::Install();
        EXPECT_TRUE(LayerHooks::Unset().empty());
        EXPECT_NO_THROW(LayerHooks::Check());
    }
}

}  // namespace
