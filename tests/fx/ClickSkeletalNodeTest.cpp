// The click effect node with the shipped click animation, on the real frame loop.
#include <gtest/gtest.h>

#include <optional>

#include "fx/ClickSkeletalNode.h"
#include "gui/skeletal/GoWrapper.h"
#include "support/HeadlessEngine.h"

namespace {

class ClickSkeletalNodeTest : public ::testing::Test {
  protected:
    void SetUp() override { _engine.emplace(); }
    // The node goes first, while the engine it was built under still exists.
    void TearDown() override {
        _node.reset();
        _engine.reset();
    }
    // Built on first use, which comes after SetUp has started the engine.
    ClickSkeletalNode& Node() {
        if (!_node)
            _node = std::make_unique<ClickSkeletalNode>();
        return *_node;
    }
    // Null once track 0 is empty. The unchecked cast relies on child 0 being the GoWrapper, which
    // the first test confirms with a dynamic_cast.
    gui::TrackEntry* Track() {
        auto* wrapper = static_cast<gui::GoWrapper*>(Node().GetChildAt(0));
        return wrapper->wrapTarget()->GetComponent<gui::SkeletonAnimation>()->state().GetCurrent(0);
    }
    // Frames until the node stops playing (at most two seconds); returns how many ran.
    int FramesUntilDone() {
        int n = 0;
        // The cap ends the loop even if the node never finishes.
        while (Node().IsPlaying() && n < 120) {
            _engine->RunFrames(1);
            ++n;
        }
        return n;
    }

    std::optional<testsupport::HeadlessEngine> _engine;
    std::unique_ptr<ClickSkeletalNode> _node;
};

TEST_F(ClickSkeletalNodeTest, IsATouchThroughNodeShowingTheAnimationAtUiScale) {
    EXPECT_EQ(Node().name(), "ClickEffect");
    EXPECT_FALSE(Node().touchable());
    EXPECT_FALSE(Node().IsPlaying());
    ASSERT_EQ(Node().numChildren(), 1);
    auto* wrapper = dynamic_cast<gui::GoWrapper*>(Node().GetChildAt(0));
    ASSERT_NE(wrapper, nullptr);
    EXPECT_FLOAT_EQ(wrapper->scaleX(), 100.0f);
    EXPECT_FLOAT_EQ(wrapper->scaleY(), 100.0f);
    EXPECT_EQ(wrapper->wrapTarget()->name(), ClickSkeletalNode::SKELETAL_PATH);
}

TEST_F(ClickSkeletalNodeTest, PlaysOnceAtThePositionThenHidesItself) {
    Node().Play({120.0f, 340.0f, 0.0f});
    EXPECT_TRUE(Node().IsPlaying());
    EXPECT_TRUE(Node().visible());
    EXPECT_FLOAT_EQ(Node().x(), 120.0f);
    EXPECT_FLOAT_EQ(Node().y(), 340.0f);
    ASSERT_NE(Track(), nullptr);
    EXPECT_EQ(Track()->animation->name, ClickSkeletalNode::ANI_NAME);
    EXPECT_FALSE(Track()->loop);
    const int frames = FramesUntilDone();
    EXPECT_GT(frames, 10);  // a short burst, but not an instant one
    EXPECT_LT(frames, 60);
    EXPECT_FALSE(Node().IsPlaying());
    EXPECT_FALSE(Node().visible());
}

TEST_F(ClickSkeletalNodeTest, PlayWhilePlayingRestartsAtTheNewPosition) {
    Node().Play({10.0f, 10.0f, 0.0f});
    // An undisturbed run sets the frame count that the restarted one must match.
    const int full = FramesUntilDone();
    Node().Play({10.0f, 10.0f, 0.0f});
    _engine->RunFrames(full / 2);
    Node().Play({200.0f, 300.0f, 0.0f});
    EXPECT_FLOAT_EQ(Track()->time, 0.0f);
    EXPECT_FLOAT_EQ(Node().x(), 200.0f);
    // Without a restart only about half the frames would be left; an equal count shows the
    // animation began again from zero.
    EXPECT_EQ(FramesUntilDone(), full);  // a whole run from the restart
}

TEST_F(ClickSkeletalNodeTest, StopHidesAndClearsTheTracks) {
    Node().Play({0.0f, 0.0f, 0.0f});
    _engine->RunFrames(3);
    Node().Stop();
    EXPECT_FALSE(Node().IsPlaying());
    EXPECT_FALSE(Node().visible());
    // Hiding alone is not enough: track 0 must be empty too, so no half-played animation remains.
    EXPECT_EQ(Track(), nullptr);
}

}  // namespace

namespace {

// The node outlives the engine it was built under, so Play has to rebuild its content under the
// second one.
TEST(ClickSkeletalNodeRestartTest, ANodeOutlivingTheSceneBuildsItsAnimationAgain) {
    std::unique_ptr<ClickSkeletalNode> node;
    {
        testsupport::HeadlessEngine first;
        node = std::make_unique<ClickSkeletalNode>();
    }
    testsupport::HeadlessEngine second;
    node->Play({1.0f, 2.0f, 0.0f});
    EXPECT_TRUE(node->IsPlaying());
    // One child means the rebuilt animation replaced the old one instead of joining it.
    ASSERT_EQ(node->numChildren(), 1);
    // Enough frames, as a whole run is under 60 by the earlier test.
    second.RunFrames(60);
    EXPECT_FALSE(node->IsPlaying());
    // Declared before the second engine, the node would otherwise be destroyed after it.
    node.reset();
}

}  // namespace
