/*
 * Checks how JsonField::Read fills a typed field from a named member of a JSON object. A value of
 * the wrong kind throws, and for integers the tests also pin the message and that the field keeps
 * its earlier value. The target's type selects the conversion, so the same member can suit one
 * field and be refused for another.
 */
#include "core/JsonField.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using QCore::JsonField;

namespace {

// The one reader of the tables and the player record: what each member form gives an int
// field that starts at 7 (nullopt: refused, naming the member, the field left at 7).
TEST(JsonFieldTest, IntegerFieldsTakeWholeNumbersInRangeAndRefuseTheRest) {
    // The refusals sit at the edges: 2147483648 is one above the largest int, and
    // 18446744073709551615 would turn into -1 if it were simply narrowed. 3.0 passes because it
    // has no fractional part.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {R"({"n": 3})", 3},
        {R"({"n": -2147483648})", -2147483648},
        {R"({"n": 3.0})", 3},
        {R"({"n": null})", 7},
        {R"({})", 7},
        {R"({"n": 2.5})", std::nullopt},
        {R"({"n": 1e20})", std::nullopt},
        {R"({"n": 2147483648})", std::nullopt},
        {R"({"n": 18446744073709551615})", std::nullopt},
        {R"({"n": "3"})", std::nullopt},
        {R"({"n": [1]})", std::nullopt},
    };
    for (const auto& [text, want] : cases) {
        SCOPED_TRACE(text);
        int field = 7;
        const auto obj = nlohmann::json::parse(text);
        if (want) {
            JsonField::Read(obj, "n", field);
            EXPECT_EQ(field, *want);
        } else {
            // The exception is caught by hand so that its exact text can be checked.
            try {
                JsonField::Read(obj, "n", field);
                ADD_FAILURE() << "accepted";
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "member 'n' is not a 32-bit integer");
            }
            EXPECT_EQ(field, 7);
        }
    }
}

TEST(JsonFieldTest, OtherKindsReadTheirOwnFormOnly) {
    const auto obj = nlohmann::json::parse(
        R"({"f": 2, "b": true, "s": "x", "o": null, "d": "2026-01-02T03:04:05",
            "bad": {}})");
    float f = 0;
    bool b = false;
    std::string s;
    // It starts with a value to show that null clears an optional, whereas null leaves a plain int
    // as it was.
    std::optional<std::string> o = "kept?";
    QCore::DateTime d;
    JsonField::Read(obj, "f", f);
    JsonField::Read(obj, "b", b);
    JsonField::Read(obj, "s", s);
    JsonField::Read(obj, "o", o);
    JsonField::Read(obj, "d", d);
    EXPECT_EQ(f, 2.0f);
    EXPECT_TRUE(b);
    EXPECT_EQ(s, "x");
    EXPECT_EQ(o, std::nullopt);
    EXPECT_EQ(d, QCore::DateTime(2026, 1, 2, 3, 4, 5));
    EXPECT_THROW(JsonField::Read(obj, "bad", f), std::runtime_error);
    EXPECT_THROW(JsonField::Read(obj, "bad", b), std::runtime_error);
    EXPECT_THROW(JsonField::Read(obj, "bad", s), std::runtime_error);
    // Here "s" holds a string, but "x" is not a date, so the right JSON kind alone is not enough.
    EXPECT_THROW(JsonField::Read(obj, "s", d), std::runtime_error);
}

}  // namespace
