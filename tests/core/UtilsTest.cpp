/*
 * Checks the hex parser, the plane normal helper and the container helpers on plain values, with
 * no engine running. The tests share no state, so each can run alone.
 */
#include "core/Utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <vector>

#include "core/Extensions.h"

using QCore::Utils;

namespace {

TEST(UtilsTest, Hex2Ten) {
    // A character that is no hex digit counts as 0 but keeps its place: "1g" gives 1*16 + 0 = 16,
    // while "g1" gives 0*16 + 1 = 1.
    const std::pair<const char*, int> cases[] = {
        {"", 0},
        {"0", 0},
        {"ff", 255},
        {"FF", 255},
        {"7F", 127},
        {"7f", 127},
        {"1g", 16},
        {"g1", 1},
        {"#a", 10},
        {"A0", 160},
        {"12", 18},
        {"00ff", 255},
        {"ffffff", 16777215},
    };
    for (const auto& [hex, value] : cases) EXPECT_EQ(Utils::Hex2Ten(hex), value) << hex;
}

TEST(UtilsTest, VectorNormalIsPerpendicularWithYOne) {
    const glm::vec3 n = Utils::VectorNormal({1, 0, 0}, {0, 0, 1});
    EXPECT_FLOAT_EQ(n.x, 0.0f);
    EXPECT_FLOAT_EQ(n.y, 1.0f);
    EXPECT_FLOAT_EQ(n.z, 0.0f);

    const glm::vec3 v1{1, 2, 3}, v2{-2, 0.5f, 4};
    const glm::vec3 m = Utils::VectorNormal(v1, v2);
    EXPECT_FLOAT_EQ(m.y, 1.0f);
    EXPECT_NEAR(m.x * v1.x + m.y * v1.y + m.z * v1.z, 0.0f, 1e-5f);
    EXPECT_NEAR(m.x * v2.x + m.y * v2.y + m.z * v2.z, 0.0f, 1e-5f);

    // The plane of x and y contains the y axis: no finite normal with y = 1.
    const glm::vec3 none = Utils::VectorNormal({1, 0, 0}, {0, 1, 0});
    // A normal to both vectors would need y = 0, which contradicts y = 1, so at least one of x and
    // z must come out infinite or NaN.
    EXPECT_FALSE(std::isfinite(none.x) && std::isfinite(none.z));
}

TEST(ExtensionsTest, IsNullOrEmptyAndForEach) {
    const std::vector<int> empty, some{3, 1, 2};
    const std::vector<int>* absent = nullptr;
    EXPECT_TRUE(QCore::Extensions::IsNullOrEmpty(absent));
    EXPECT_TRUE(QCore::Extensions::IsNullOrEmpty(&empty));
    EXPECT_TRUE(QCore::Extensions::IsNullOrEmpty(empty));
    EXPECT_FALSE(QCore::Extensions::IsNullOrEmpty(&some));
    EXPECT_FALSE(QCore::Extensions::IsNullOrEmpty(std::list<int>{1}));

    std::vector<int> seen;
    QCore::Extensions::ForEach(some, [&](int v) { seen.push_back(v); });
    EXPECT_EQ(seen, some);
    std::vector<int> doubled = some;
    // The lambda takes int&, so ForEach must hand over the elements themselves; with copies,
    // doubled would stay {3, 1, 2}.
    QCore::Extensions::ForEach(doubled, [](int& v) { v *= 2; });
    EXPECT_EQ(doubled, (std::vector<int>{6, 2, 4}));
}

}  // namespace
