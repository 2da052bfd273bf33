#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "gui/Shape.h"
#include "gui/Timers.h"
#include "puzzle/GameEllipse.h"
#include "puzzle/GamePolygon.h"

namespace {

const gui::Color kRed{1, 0, 0, 1};
const gui::Color kLitRed{1, 0.5f, 0.5f, 1};  // red at the shine's brightest

Table::TableGameCfg ShakeCfg() {
    Table::TableGameCfg cfg;
    cfg.ShakeTime = 1;
    cfg.ShakeRateTime = 0.25f;
    cfg.ShakeEndTime = 0.5f;
    cfg.ShakeWaitTime = 0.1f;
    cfg.ShinySpeed = 100;
    cfg.ShinyTime = 0.5f;
    cfg.ShinyBrightness = 0.5f;
    return cfg;
}

// An ellipse piece of radius 10 centred at `center`.
void Place(GameEllipse& e, glm::vec2 center) {
    e.SetData(center, {10, 10}, kRed);
}

}  // namespace

TEST(CompShapeTest, TrianglePieceSitsAtItsBoxCentre) {
    GamePolygon p;
    p.SetData({{100, 0}, {200, 100}, {100, 100}}, kRed);
    EXPECT_EQ(p.xy(), glm::vec2(150, 50));
    EXPECT_EQ(p.z(), 0);
    EXPECT_EQ(p.size(), glm::vec2(100, 100));
    ASSERT_EQ(p.pointsIn.size(), 3u);
    EXPECT_EQ(p.pointsIn[0], glm::vec2(0, 0));
    EXPECT_EQ(p.pointsIn[1], glm::vec2(100, 100));
    EXPECT_EQ(p.pointsIn[2], glm::vec2(0, 100));
    EXPECT_DOUBLE_EQ(p.calArea(), 5000);
    EXPECT_EQ(p.kind(), gui::Shape::Kind::Polygon);
    EXPECT_EQ(p.color(), kRed);

    GameEllipse e;
    e.SetData({50, 60}, {30, 20}, kRed);
    EXPECT_EQ(e.xy(), glm::vec2(50, 60));
    EXPECT_EQ(e.size(), glm::vec2(60, 40));
    EXPECT_NEAR(e.calArea(), 600 * std::numbers::pi, 1e-9);
}

TEST(CompShapeTest, DepthLayoutOnASphere) {
    struct Case {
        glm::vec2 center;
        double L;
        glm::vec3 want;
    };
    const Case cases[] = {
        {{103, 204}, 13, {3, 4, 12}},    // in front of the plane
        {{103, 204}, -13, {3, 4, -12}},  // behind it
        {{103, 204}, 0, {3, 4, 0}},      // L = 0: in the plane at its planar offset
        {{130, 240}, 20, {30, 40, 0}},   // |L| below the planar distance 50: in the plane
        {{100, 200}, -7, {0, 0, -7}},    // at the centre
    };
    for (const Case& c : cases) {
        GameEllipse e;
        Place(e, c.center);
        e.SetLogicLength(c.L, {100, 200});
        EXPECT_NEAR(e.logicV3PosStart.x, c.want.x, 1e-4f);
        EXPECT_NEAR(e.logicV3PosStart.y, c.want.y, 1e-4f);
        EXPECT_NEAR(e.logicV3PosStart.z, c.want.z, 1e-4f) << c.L;
        EXPECT_EQ(e.logicV3Pos(), e.logicV3PosStart);
    }
}

TEST(CompShapeTest, TurningMovesToTheProjectionAndResetFlattens) {
    GameEllipse e;
    Place(e, {110, 200});
    e.SetLogicLength(10, {100, 200});    // logical (10, 0, 0)
    e.SetRotationByAxis({0, 1, 0}, 90);  // right turns onto -forward about up
    EXPECT_NEAR(e.x(), 100, 1e-4f);
    EXPECT_NEAR(e.y(), 200, 1e-4f);
    EXPECT_NEAR(e.z(), -10, 1e-4f);
    e.SetRotationInLocal(33);
    EXPECT_EQ(e.rotation(), 33);
    EXPECT_NEAR(e.DistanceTarget({100, 203}), 3, 1e-4);
    e.ResetPosiont();
    EXPECT_EQ(e.xy(), glm::vec2(110, 200));
    EXPECT_EQ(e.z(), 0);
}

TEST(CompShapeTest, PopOutTimeline) {
    GameEllipse e;
    Place(e, {300, 100});
    e.SetLogicLength(0, {100, 100});  // 200 units from the centre
    const Table::TableGameCfg cfg = ShakeCfg();
    EXPECT_NEAR(e.Shake(cfg), 0.2f, 1e-6f);
    struct Step {
        float dt;
        float factor;
    };
    const float s45 = std::sin(std::numbers::pi_v<float> / 4) * 0.2f;
    const Step steps[] = {
        {0.125f, 1 + s45},  // t = 0.125: half of the rise
        {0.125f, 1.2f},     // t = 0.25: fully out
        {0.70f, 1.2f},      // t = 0.95: still holding
        {0.375f, 1 + s45},  // t = 1.325: half of the fall
        {0.375f, 1.0f},     // t = 1.7: home
    };
    for (const Step& s : steps) {
        EXPECT_TRUE(e.isShaking());
        e.Update(s.dt);
        EXPECT_NEAR(e.x(), 100 + 200 * s.factor, 1e-3f);
        EXPECT_NEAR(e.y(), 100, 1e-4f);
    }
    e.Update(0.01f);
    EXPECT_FALSE(e.isShaking());
    EXPECT_NEAR(e.x(), 300, 1e-3f);

    // A piece at the centre has no extra hold and does not move.
    GameEllipse c;
    Place(c, {100, 100});
    c.SetLogicLength(0, {100, 100});
    EXPECT_EQ(c.Shake(cfg), 0);
    c.Update(0.25f);
    EXPECT_EQ(c.xy(), glm::vec2(100, 100));
}

TEST(CompShapeTest, PopOutWithoutAFallEndsHome) {
    struct Case {
        float shakeTime, rateTime;
    };
    for (const Case c : {Case{0, 0.25f}, Case{1, 1}, Case{0, 1}}) {
        Table::TableGameCfg cfg = ShakeCfg();
        cfg.ShakeTime = c.shakeTime;
        cfg.ShakeRateTime = c.rateTime;
        GameEllipse e;
        Place(e, {300, 100});
        e.SetLogicLength(0, {100, 100});
        e.Shake(cfg);
        for (int i = 0; i < 100 && e.isShaking(); ++i) {
            e.Update(0.05f);
            ASSERT_TRUE(std::isfinite(e.x())) << c.shakeTime << " " << c.rateTime;
        }
        EXPECT_FALSE(e.isShaking());
        EXPECT_EQ(e.xy(), glm::vec2(300, 100)) << c.shakeTime << " " << c.rateTime;
    }
}

TEST(CompShapeTest, ShineLightsAfterTheDistanceOverTheSpeedAndFades) {
    gui::Timers::Clear();
    const Table::TableGameCfg cfg = ShakeCfg();
    GameEllipse e;  // no parent: global = local, top-left corner at (40, 40)
    Place(e, {50, 50});
    EXPECT_EQ(e.Shiny(cfg, {40, 40}), 0);  // at its own corner: at once
    EXPECT_TRUE(e.isShining());
    gui::Timers::Update(0.01f);
    EXPECT_EQ(e.color(), kLitRed);
    gui::Timers::Update(0.6f);
    EXPECT_EQ(e.color(), kRed);

    GameEllipse far;
    Place(far, {50, 50});
    EXPECT_FLOAT_EQ(far.Shiny(cfg, {40 + 300, 40 + 400}), 5.0f);
    gui::Timers::Update(4.9f);
    EXPECT_EQ(far.color(), kRed);
    gui::Timers::Update(0.2f);
    EXPECT_EQ(far.color(), kLitRed);

    // A piece reused before its shine comes keeps its new colour.
    GameEllipse reused;
    Place(reused, {50, 50});
    reused.Shiny(cfg, {140, 40});  // lights in 1 s
    const gui::Color blue{0, 0, 1, 1};
    reused.SetData({50, 50}, {10, 10}, blue);
    EXPECT_FALSE(reused.isShining());
    gui::Timers::Update(2.0f);
    EXPECT_EQ(reused.color(), blue);
    gui::Timers::Clear();
}
