// The puzzle's model on its own: no engine, no toolkit, a view that records what it is asked.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

#include "puzzle/PuzzleMath.h"
#include "puzzle/PuzzleState.h"
#include "puzzle/PuzzleTuning.h"

namespace pm = PuzzleMath;

namespace {

// Turns a point with every turn, as a piece would, and notes the finishing requests.
class RecordingView : public PuzzleView {
  public:
    void Turned(const glm::quat& q, bool playing, float realAngle) override {
        point = q * point;
        ++turns;
        if (!playing)
            inPlane = -realAngle;
    }
    void FollowShownAngle(float) override { ++follows; }
    void Upright() override { events.push_back("upright"); }
    bool FlashLight() override {
        events.push_back("flash");
        return hasFlashLight;
    }
    void Burst() override { events.push_back("burst"); }
    void Finished() override { events.push_back("finished"); }

    glm::vec3 point{30, -40, 20};
    int turns = 0, follows = 0;
    float inPlane = 0;
    bool hasFlashLight = false;
    std::vector<std::string> events;
};

class PuzzleStateTest : public ::testing::Test {
  protected:
    PuzzleStateTest() {
        state.SetGameCfg(PuzzleTuning());
        state.Start(true);
    }
    void ExpectVec(glm::vec3 got, glm::vec3 want) {
        EXPECT_NEAR(got.x, want.x, 1e-4f);
        EXPECT_NEAR(got.y, want.y, 1e-4f);
        EXPECT_NEAR(got.z, want.z, 1e-4f);
    }
    // Runs frames until the state is `until` (or a limit); returns the frames run.
    int StepUntil(GameState until, float dt = 1 / 60.0f) {
        int frames = 0;
        for (; frames < 2000 && state.gameState() != until; ++frames) state.Step(dt);
        return frames;
    }

    RecordingView view;
    PuzzleState state{view};
};

}  // namespace

TEST_F(PuzzleStateTest, DragsTurnTheSetAboutTheLockedAxis) {
    struct Case {
        GameRollType lock;
        glm::vec3 drag;
        glm::vec3 axis;  // the turn's axis; zero: no turn
        float degrees;
    };
    const Case cases[] = {
        {GameRollType::Level0, {750, 0, 0}, pm::up, 90},     // horizontal: about vertical
        {GameRollType::Level0, {0, 750, 0}, pm::right, 90},  // vertical: about horizontal
        {GameRollType::Level0, {0, 0, 0}, {0, 0, 0}, 0},     // nothing
        {GameRollType::Level1, {0, 300, 0}, {0, 0, 0}, 0},   // no horizontal part
        {GameRollType::Level1, {-750, 20, 0}, -pm::up, std::hypot(750.0f, 20.0f) / 750 * 90},
        {GameRollType::Level2, {10, -300, 0}, {-1, -1, 0}, std::hypot(10.0f, 300.0f) / 750 * 90},
    };
    for (const Case& c : cases) {
        RecordingView v;
        PuzzleState s(v);
        s.SetGameCfg(PuzzleTuning());
        s.Start(true);
        s.SetRollAiming(c.lock);
        s.SetRotationByTouch(c.drag, false);
        const glm::quat q = pm::AngleAxis(c.degrees, c.axis);
        ExpectVec(s.ZVec3(), q * pm::forward);
        ExpectVec(s.XVec3(), q * pm::right);
        // The view turned its pieces by the same rotation.
        ExpectVec(v.point, q * glm::vec3(30, -40, 20));
        EXPECT_EQ(v.turns, glm::length(c.drag) > 0 ? 1 : 0);
    }
    EXPECT_NEAR(PuzzleState(view).GetProgress(), 1, 1e-6f);
    state.SetRotationByTouch({750, 0, 0}, false);
    EXPECT_NEAR(state.GetProgress(), 0.5f, 1e-5f);
}

TEST_F(PuzzleStateTest, OnlyPlayingOrForcedTurnsCountAndTheyKeepTheInPlaneAngle) {
    state.Start(false);
    state.SetRotationByAxis(pm::forward, 30, false);
    ExpectVec(state.XVec3(), pm::right);
    EXPECT_EQ(view.turns, 0);
    state.SetRotationByAxis(pm::forward, 30, true);
    EXPECT_EQ(view.turns, 1);
    EXPECT_NEAR(state.realAngleLocal(), -30, 1e-3f);  // x-axis turned 30 degrees to y
    EXPECT_NEAR(view.inPlane, 30, 1e-3f);
    // The shown angle follows by RotateCheckAngle x dt per call.
    EXPECT_NEAR(state.CalShowAngle(0.1f), -9, 1e-4f);
    EXPECT_NEAR(state.CalShowAngle(1), -30, 1e-4f);
}

TEST_F(PuzzleStateTest, InertiaShrinksEachFrameAndEndsAtOnePixel) {
    state.SetRotationByTouch({30, 0, 0}, true);
    int frames = 0;
    while (state.isInertia() && frames < 100) {
        state.Step(0.01f);
        ++frames;
    }
    // Steps of 30, then 15, 7.5, 3.75, 1.875 and a last one of 0.9375 pixels.
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(view.follows, 5);
    const float pixels = 30 + 15 + 7.5f + 3.75f + 1.875f + 0.9375f;
    EXPECT_NEAR(pm::Angle(state.ZVec3(), pm::forward), pixels / 750 * 90, 1e-3f);
    // A zero step does not stop the coasting.
    state.SetRotationByTouch({30, 0, 0}, true);
    state.SetRotationByTouch({0, 0, 0}, true);
    EXPECT_TRUE(state.isInertia());
}

TEST_F(PuzzleStateTest, ClearStartsAfterARestInsideTheAngle) {
    state.SetRotationByTouch({50, 0, 0}, false);  // 6 degrees off
    state.Step(0.07f);
    state.Step(0.07f);
    EXPECT_EQ(state.gameState(), GameState::Gaming);
    state.Step(0.07f);
    EXPECT_EQ(state.gameState(), GameState::RotateToZ);

    // Leaving the angle starts the count again; coasting inside it does not count as rest.
    PuzzleState again(view);
    again.SetGameCfg(PuzzleTuning());
    again.Start(true);
    again.SetRotationByTouch({50, 0, 0}, false);
    again.Step(0.15f);
    again.SetRotationByTouch({400, 0, 0}, false);
    again.Step(0.15f);
    again.SetRotationByTouch({-400, 0, 0}, false);
    again.Step(0.15f);
    EXPECT_EQ(again.gameState(), GameState::Gaming);
    Table::TableGameCfg slow = PuzzleTuning();
    slow.RotationalInertia = 0.9f;
    slow.UnitAngle = 1;
    again.SetGameCfg(slow);
    again.SetRotationByTouch({20, 0, 0}, true);
    while (again.isInertia()) {
        EXPECT_EQ(again.gameState(), GameState::Gaming);
        again.Step(0.05f);
    }
    EXPECT_EQ(again.gameState(), GameState::RotateToZ);
}

TEST_F(PuzzleStateTest, TheFinishTurnsHomeAndAsksForEachStepOnce) {
    for (bool flash : {false, true}) {
        RecordingView v;
        v.hasFlashLight = flash;
        PuzzleState s(v);
        s.SetGameCfg(PuzzleTuning());
        s.Start(true);
        s.SetRotationByAxis({1, 2, 0}, 7, false);
        s.SetRotationByAxis(pm::forward, 40, false);
        s.SetRollAiming(GameRollType::Level1);  // cleared by the finish
        for (int i = 0; i < 2000 && s.gameState() != GameState::Shaking; ++i) {
            s.Step(1 / 60.0f);
            if (s.gameState() == GameState::FlashLightShowing)
                s.FlashLightEnded();
        }
        ASSERT_EQ(s.gameState(), GameState::Shaking);
        ExpectVec(s.ZVec3(), pm::forward);
        EXPECT_NEAR(pm::Angle(s.XVec3(), pm::right), 0, 1);
        s.Step(1 / 60.0f);  // the burst runs until the view reports it over
        s.BurstEnded();
        s.Step(1 / 60.0f);
        EXPECT_EQ(s.gameState(), GameState::Ended);
        for (int i = 0; i < 10; ++i) s.Step(1 / 60.0f);
        const std::vector<std::string> want = {"upright", "flash", "burst", "finished"};
        EXPECT_EQ(v.events, want) << flash;
        // Drags are ignored once the set is locked for the finish.
        s.SetRotationByTouch({300, 0, 0}, false);
        ExpectVec(s.ZVec3(), pm::forward);
    }
}

TEST_F(PuzzleStateTest, HomeTurnConvergesWithTheNormalInTheYZPlane) {
    state.SetRotationByTouch({0, 50, 0}, false);  // about x only: normal (0, -s, c)
    ASSERT_NEAR(state.ZVec3().x, 0, 1e-6f);
    StepUntil(GameState::RotateToXWait);
    EXPECT_EQ(state.gameState(), GameState::RotateToXWait);
    ExpectVec(state.ZVec3(), pm::forward);
    EXPECT_FALSE(std::isnan(view.point.x));
}

TEST_F(PuzzleStateTest, ShadeIsOneFacingTheViewerAndFollowsTheLightFromAboveFront) {
    EXPECT_EQ(state.Shade(), 1.0f);
    auto shadeAfter = [&](glm::vec3 axis, float degrees) {
        RecordingView v;
        PuzzleState s(v);
        s.Start(true);
        s.SetRotationByAxis(axis, degrees, false);
        return s.Shade();
    };
    // Picture y grows downward: turning about +x by a positive angle tips the normal up.
    const glm::vec3 tippedUp = pm::AngleAxis(30, pm::right) * pm::forward;
    ASSERT_LT(tippedUp.y, 0);
    const float towardLight = shadeAfter(pm::right, 30), awayFromLight = shadeAfter(pm::right, -30);
    EXPECT_GT(towardLight, 1.0f);
    EXPECT_LT(awayFromLight, 1.0f);
    EXPECT_LT(towardLight, 1.05f);                                     // slight
    EXPECT_FLOAT_EQ(shadeAfter(pm::up, 40), shadeAfter(pm::up, -40));  // left and right alike
    EXPECT_LT(shadeAfter(pm::up, 40), 1.0f);
    // Facing away: the darkest, and still the picture's colours.
    EXPECT_LE(shadeAfter(pm::up, 180), awayFromLight);
    EXPECT_GE(shadeAfter(pm::up, 180), 0.96f);
}
