#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "puzzle/PuzzleMath.h"

namespace pm = PuzzleMath;

namespace {

void ExpectVec(const glm::vec3& got, const glm::vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

}  // namespace

TEST(PuzzleMathTest, AngleAxisTurnsByDegreesAboutTheNormalisedAxis) {
    // A quarter turn about forward carries right onto up; the axis length does not matter.
    ExpectVec(pm::AngleAxis(90, {0, 0, 5}) * pm::right, pm::up);
    // About up, forward goes to right; about right, forward goes to -up.
    ExpectVec(pm::AngleAxis(90, pm::up) * pm::forward, pm::right);
    ExpectVec(pm::AngleAxis(90, pm::right) * pm::forward, {0, -1, 0});
    ExpectVec(pm::AngleAxis(180, {1, 1, 0}) * pm::right, pm::up);
    // A zero axis is no rotation.
    ExpectVec(pm::AngleAxis(73, {0, 0, 0}) * glm::vec3(1, 2, 3), {1, 2, 3});
}

TEST(PuzzleMathTest, AnglesInDegrees) {
    EXPECT_NEAR(pm::Angle(pm::right, pm::up), 90, 1e-4f);
    EXPECT_NEAR(pm::Angle({1, 0, 0}, {1, 1, 0}), 45, 1e-4f);
    EXPECT_NEAR(pm::Angle({2, 0, 0}, {-3, 0, 0}), 180, 1e-4f);
    EXPECT_NEAR(pm::Angle({1, 2, 3}, {2, 4, 6}), 0, 1e-2f);
    EXPECT_EQ(pm::Angle({0, 0, 0}, pm::right), 0);

    // The sign follows n . (a x b): right x up points forward.
    EXPECT_NEAR(pm::SignedAngle(pm::right, pm::up, pm::forward), 90, 1e-4f);
    EXPECT_NEAR(pm::SignedAngle(pm::right, pm::up, {0, 0, -1}), -90, 1e-4f);
    EXPECT_NEAR(pm::SignedAngle(pm::up, pm::right, pm::forward), -90, 1e-4f);
    EXPECT_NEAR(pm::SignedAngle({1, 1, 0}, pm::right, pm::forward), -45, 1e-4f);
}

TEST(PuzzleMathTest, ProjectionOnAPlaneAndSign) {
    ExpectVec(pm::ProjectOnPlane({1, 2, 3}, pm::forward), {1, 2, 0});
    ExpectVec(pm::ProjectOnPlane({1, 2, 3}, {0, 0, -4}), {1, 2, 0});
    ExpectVec(pm::ProjectOnPlane({1, 1, 0}, {1, 1, 0}), {0, 0, 0});
    ExpectVec(pm::ProjectOnPlane({1, 2, 3}, {0, 0, 0}), {1, 2, 3});
    EXPECT_EQ(pm::Sign(-0.3), -1.0);
    EXPECT_EQ(pm::Sign(0.0), 0.0);
    EXPECT_EQ(pm::Sign(2.0f), 1.0f);
}
