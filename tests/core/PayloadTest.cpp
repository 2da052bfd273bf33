/*
 * Checks that Payload::Of returns a pointer to the value when the std::any holds exactly the
 * requested type, and null otherwise. A wrong type is logged as an error under the given place
 * name even when the payload is optional; an empty payload is an error only when it is required.
 */
#include "core/Payload.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LogCapture.h"

using engine::LogLevel;
using QCore::Payload;

namespace {

TEST(PayloadTest, AnythingButTheExpectedTypeIsLoggedAsAnErrorNamingThePlace) {
    struct Case {
        std::any data;
        Payload::Need need;
        bool read;
        std::string error;  // empty: none logged
    };
    // No conversion takes place: a long is refused for an int. The std::string case stops at
    // "std." because the rest of the type's name differs between standard libraries.
    const std::vector<Case> cases = {
        {std::any(5), Payload::Need::Required, true, ""},
        {std::any(5), Payload::Need::Optional, true, ""},
        {std::any(std::string("5")), Payload::Need::Required, false,
         "UICashUpdate: expected a payload of type int, got std."},
        {std::any(5L), Payload::Need::Optional, false,
         "UICashUpdate: expected a payload of type int, got long"},
        {std::any(), Payload::Need::Required, false,
         "UICashUpdate: expected a payload of type int, got nothing"},
        {std::any(), Payload::Need::Optional, false, ""},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the error count from including earlier ones.
        testsupport::LogCapture logs;
        const int* value = Payload::Of<int>(c.data, "UICashUpdate", c.need);
        EXPECT_EQ(value != nullptr, c.read) << c.error;
        if (value) {
            EXPECT_EQ(*value, 5);
        }
        EXPECT_EQ(logs.Count(LogLevel::Error), c.error.empty() ? 0 : 1) << c.error;
        if (!c.error.empty()) {
            EXPECT_TRUE(logs.Contains(LogLevel::Error, c.error)) << c.error;
        }
    }
}

}  // namespace
