/*
 * Advances tweens by hand with Step and checks the values, callbacks and number of live tweens
 * that result; the last test lets engine frames do the stepping. Creating a tween calls its setter
 * at once with the start value. Later steps pass eased values, and the step that reaches the
 * duration passes the end value and runs the completion callback. Tweens are shared static state,
 * so the fixture kills any that remain after each test.
 */
#include "core/Tween.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/ActUtil.h"
#include "gui/Node.h"
#include "support/HeadlessEngine.h"

using QCore::Tween;

namespace {

class TweenTest : public ::testing::Test {
  protected:
    void TearDown() override { Tween::KillAll(); }
    std::vector<std::string> log;
};

TEST_F(TweenTest, FloatStartsAtFromEasesOutAndEndsExactlyAtTo) {
    std::vector<float> values;
    bool completed = false;
    const int id = Tween::Float(2.0f, 4.0f, 1.0f, [&](float v) {
                       values.push_back(v);
                   }).OnComplete([&] {
                         completed = true;
                     }).id();
    ASSERT_EQ(values, (std::vector<float>{2.0f}));
    Tween::Step(0.5f);
    EXPECT_FLOAT_EQ(values.back(), 3.5f);  // ease-out quad: 0.75 of the way at half time
    EXPECT_FALSE(completed);
    EXPECT_TRUE(Tween::IsActive(id));
    // Brings the total to 1.2 seconds, past the duration of 1; the value must still land on 4 and
    // not beyond.
    Tween::Step(0.7f);
    EXPECT_EQ(values.back(), 4.0f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(Tween::IsActive(id));
    Tween::Step(0.5f);
    // The calls were for the start, the half-way point and the end; the last step adds none
    // because the tween is gone.
    EXPECT_EQ(values.size(), 3u);
}

TEST_F(TweenTest, Vec2WithAnotherEase) {
    glm::vec2 last{};
    Tween::Vec2({0, 10}, {4, 20}, 2.0f, [&](glm::vec2 v) { last = v; }).SetEase(gui::Ease::Linear);
    EXPECT_EQ(last, glm::vec2(0, 10));
    Tween::Step(0.5f);
    // A quarter of the two seconds has passed: 0 + 4 * 0.25 = 1 and 10 + 10 * 0.25 = 12.5.
    EXPECT_FLOAT_EQ(last.x, 1.0f);
    EXPECT_FLOAT_EQ(last.y, 12.5f);
    Tween::Step(1.5f);
    EXPECT_EQ(last, glm::vec2(4, 20));
}

TEST_F(TweenTest, CompletionOrderAndTweensMadeDuringAStep) {
    // The name is copied into the callback, since the parameter is gone by the time the callback
    // runs.
    auto record = [&](std::string name) { return [this, name] { log.push_back(name); }; };
    auto ignore = [](float) {};
    Tween::Float(0, 1, 0.2f, ignore).OnComplete(record("a"));
    Tween::Float(0, 1, 0.1f, ignore).OnComplete([&] {
        log.push_back("b");
        // Made while a step is running, so it waits for the next step despite its zero duration,
        // and then completes after a and c, which are older.
        Tween::Float(0, 1, 0.0f, ignore).OnComplete([&] { log.push_back("made by b"); });
    });
    Tween::Float(0, 1, 0.2f, ignore).OnComplete(record("c"));
    Tween::Float(0, 1, 0.0f, ignore).OnComplete(record("instant"));
    Tween::Step(0.1f);
    // Within a step, completion follows creation order and not duration: b takes 0.1 and still
    // comes before the zero-length tween made after it.
    EXPECT_EQ(log, (std::vector<std::string>{"b", "instant"}));
    Tween::Step(0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "instant", "a", "c", "made by b"}));
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, KilledTweenStopsWithoutCompleting) {
    int steps = 0;
    bool completed = false;
    const int id = Tween::Float(0, 1, 1.0f, [&](float) {
                       ++steps;
                   }).OnComplete([&] {
                         completed = true;
                     }).id();
    Tween::Step(0.1f);
    Tween::Kill(id);
    // Killing a tween twice, or an id that is not in use, does nothing.
    Tween::Kill(id);
    Tween::Kill(12345);
    Tween::Step(2.0f);
    // One call at creation and one from the first step; none after the kill.
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(completed);

    // Killed from another tween's callback within the same step.
    int victim = 0;
    Tween::Float(0, 1, 0.0f, [](float) {}).OnComplete([&] { Tween::Kill(victim); });
    // The callback above holds victim by reference and runs only in the step, so it sees the id
    // assigned here. Its tween is older and completes first, which kills this one before its turn.
    victim = Tween::Float(0, 1, 0.0f, [](float) {}).OnComplete([&] { completed = true; }).id();
    Tween::Step(0.1f);
    EXPECT_FALSE(completed);
}

TEST_F(TweenTest, ThrowingSetterEndsOnlyThatTween) {
    bool thrown = false;
    float other = -1;
    Tween::Float(0, 1, 1.0f, [&](float v) {
        // The call at creation passes 0 and has to get through, so the throw comes from inside
        // Step.
        if (v > 0) {
            thrown = true;
            throw std::runtime_error("setter failed");
        }
    });
    Tween::Float(0, 1, 1.0f, [&](float v) { other = v; }).SetEase(gui::Ease::Linear);
    EXPECT_THROW(Tween::Step(0.5f), std::runtime_error);
    EXPECT_TRUE(thrown);
    // Only the throwing tween is removed. The other did not advance in the broken step, so its
    // next 0.5 brings it to 0.5 and not to 1.
    EXPECT_EQ(Tween::ActiveCount(), 1);
    EXPECT_EQ(other, 0.0f);  // the step ended at the throw
    Tween::Step(0.5f);
    EXPECT_FLOAT_EQ(other, 0.5f);
    Tween::Step(0.5f);
    EXPECT_FLOAT_EQ(other, 1.0f);
}

TEST_F(TweenTest, EngineFramesDriveActUtilTweens) {
    testsupport::HeadlessEngine eng;  // 1/60 s per frame
    gui::Node node;
    bool scaled = false, faded = false;
    // A null node makes no tween and gives id 0, which a real tween does not get.
    EXPECT_EQ(QCore::ActUtil::ScaleTo(nullptr, 0, 1, 0.1f, [&] { scaled = true; }), 0);
    EXPECT_EQ(QCore::ActUtil::FadeTo(nullptr, 0, 1, 0.1f), 0);
    EXPECT_EQ(Tween::ActiveCount(), 0);

    EXPECT_NE(QCore::ActUtil::ScaleTo(&node, 0.5f, 1.2f, 0.25f, [&] { scaled = true; }), 0);
    EXPECT_FLOAT_EQ(node.scaleX(), 0.5f);
    QCore::ActUtil::FadeTo(&node, 1.0f, 0.0f, 0.5f, [&] { faded = true; });
    EXPECT_FLOAT_EQ(node.alpha(), 1.0f);
    // At 1/60 s a frame, 6 frames are 0.1 s, inside the 0.25 s scale; 16 are about 0.27 s, past it
    // but inside the 0.5 s fade; 32 are about 0.53 s, past both.
    eng.RunFrames(6);
    EXPECT_GT(node.scaleX(), 0.5f);
    EXPECT_LT(node.scaleX(), 1.2f);
    EXPECT_FLOAT_EQ(node.scaleX(), node.scaleY());
    eng.RunFrames(10);
    EXPECT_TRUE(scaled);
    EXPECT_FLOAT_EQ(node.scaleX(), 1.2f);
    EXPECT_FALSE(faded);
    eng.RunFrames(16);
    EXPECT_TRUE(faded);
    EXPECT_FLOAT_EQ(node.alpha(), 0.0f);
}

}  // namespace
