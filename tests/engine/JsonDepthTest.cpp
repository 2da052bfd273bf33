/*
 * Checks that the depth test on JSON text counts open brackets of both kinds, skips those inside
 * strings and refuses text only beyond the limit.
 */
#include "engine/JsonDepth.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::JsonDepth;

// Nested(2) gives "[[]]", so depth is exactly the deepest level reached.
std::string Nested(int depth, char open = '[', char close = ']') {
    return std::string(depth, open) + std::string(depth, close);
}

TEST(JsonDepthTest, RefusesOnlyWhatLiesDeeperThanTheLimit) {
    // In the case with two backslashes, the pair is one escaped backslash and the next quote ends
    // the string. The brackets after it count, and with the outer one they reach kMax + 1.
    struct Case {
        std::string text;
        bool refused;
    } cases[] = {
        {"", false},
        {"{}", false},
        {Nested(JsonDepth::kMax), false},
        {Nested(JsonDepth::kMax + 1), true},
        {Nested(JsonDepth::kMax + 1, '{', '}'), true},
        {Nested(1000000), true},
        {R"({"a":[{"b":[]}],"c":{}})", false},
        // Brackets inside strings, escaped quotes included, do not count.
        {R"([")" + Nested(JsonDepth::kMax + 1) + R"("])", false},
        {R"(["\"", ")" + Nested(JsonDepth::kMax + 1) + R"("])", false},
        {R"(["\\", )" + Nested(JsonDepth::kMax) + "]", true},
        // Closing and opening again is not deeper.
        {Nested(JsonDepth::kMax) + Nested(JsonDepth::kMax), false},
    };
    for (const Case& c : cases) {
        auto error = JsonDepth::Check(c.text);
        // The text is cut for the message because one case is two million characters long.
        EXPECT_EQ(error.has_value(), c.refused) << c.text.substr(0, 60);
        if (error) {
            EXPECT_NE(error->find("nested deeper than 100 levels"), std::string::npos) << *error;
        }
    }
}

}  // namespace
