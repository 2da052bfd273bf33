// Format arguments keep the kind of their value, so texts and log lines read as if the values
// were formatted directly.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/FormatArgs.h"

namespace {

using QCore::FormatWith;

TEST(FormatArgsTest, EachKindFormatsAsItsValue) {
    const std::string name = "Tessa";
    const struct {
        std::string got, want;
    } cases[] = {
        {FormatWith("{0} of {1}", {3, 10}), "3 of 10"},
        {FormatWith("{0:>3}", {7}), "  7"},
        {FormatWith("{0}", {0.1f}), "0.1"},  // a float is not widened to a double
        {FormatWith("{0:.2f}", {2.0 / 3}), "0.67"},
        {FormatWith("{0}", {std::uint64_t{18446744073709551615u}}), "18446744073709551615"},
        {FormatWith("{0}{1}", {'x', true}), "xtrue"},
        {FormatWith("{1}, {0}", {name, "hello"}), "hello, Tessa"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(FormatArgsTest, ArgumentsThatDoNotFitThrow) {
    EXPECT_THROW(FormatWith("{1}", {1}), std::runtime_error);
    EXPECT_THROW(FormatWith("{0:d}", {"text"}), std::runtime_error);
}

}  // namespace
