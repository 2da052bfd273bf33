// The click layer on the real frame loop with scripted touches.
#include <gtest/gtest.h>

#include <optional>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "gui/Root.h"
#include "support/HeadlessEngine.h"
#include "ui/UITouchTop.h"

namespace {

// Runs the layer's update once per frame, as the window manager's loop does.
class LayerDriver : public engine::Behaviour {
  public:
    // The layer is borrowed, not owned, so it has to stay alive for as long as this behaviour is
    // updated.
    explicit LayerDriver(UITouchTop* layer) : _layer(layer) {}
    void Update() override { _layer->Update(); }

  private:
    UITouchTop* _layer;
};

class UITouchTopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The engine has to exist before the layer and the driver object are created in it.
        _engine.emplace();
        _layer = UITouchTop::Create();
        engine::GameObject::Create("driver")->AddComponent<LayerDriver>(_layer);
    }
    // The engine is torn down here, before the fixture's destructor; `_layer` is a plain pointer
    // and is not used afterwards.
    void TearDown() override { _engine.reset(); }
    void Begin(int finger, glm::vec2 at) { _engine->Touch(finger, engine::TouchPhase::Began, at); }

    std::optional<testsupport::HeadlessEngine> _engine;
    UITouchTop* _layer = nullptr;
};

// Order 500 puts the layer above the pop windows, which the window tests find at 203 and 206.
// Being untouchable, it lets clicks through to whatever lies below.
TEST_F(UITouchTopTest, IsATouchThroughLayerHighOnTheRoot) {
    EXPECT_EQ(_layer->name(), "TouchLayer");
    EXPECT_EQ(_layer->sortingOrder(), 500);
    EXPECT_EQ(_layer->parent(), &gui::Root::I());
    EXPECT_FALSE(_layer->touchable());
    EXPECT_TRUE(_layer->_freeNodes.empty());
    EXPECT_TRUE(_layer->_usingNodes.empty());
}

TEST_F(UITouchTopTest, TwoTouchesBeginningInOneFrameGetTwoEffectsAtTheirUiPositions) {
    Begin(0, {100.0f, 200.0f});
    Begin(1, {400.0f, 900.0f});
    _engine->RunFrames(1);
    // An assertion rather than an expectation, because the lines below index both nodes.
    ASSERT_EQ(_layer->_usingNodes.size(), 2u);
    const gui::Root& root = gui::Root::I();
    // Touches count y upwards from the bottom of the screen and the UI counts it downwards from
    // the top. With a height of 1000 and a scale of 2, a touch at y 200 would land at (1000 - 200)
    // / 2 = 400.
    const float h = static_cast<float>(engine::Screen::height());
    ClickSkeletalNode* first = _layer->_usingNodes[0];
    ClickSkeletalNode* second = _layer->_usingNodes[1];
    EXPECT_TRUE(first->IsPlaying());
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_FLOAT_EQ(first->x(), 100.0f / root.scaleX());
    EXPECT_FLOAT_EQ(first->y(), (h - 200.0f) / root.scaleY());
    EXPECT_FLOAT_EQ(second->x(), 400.0f / root.scaleX());
    EXPECT_FLOAT_EQ(second->y(), (h - 900.0f) / root.scaleY());
    _engine->RunFrames(5);  // fingers held: no new effects
    EXPECT_EQ(_layer->_usingNodes.size(), 2u);
    EXPECT_EQ(_layer->numChildren(), 2);
}

TEST_F(UITouchTopTest, AFinishedNodeIsReusedForTheNextTouch) {
    _engine->Tap({300.0f, 300.0f});
    ASSERT_EQ(_layer->_usingNodes.size(), 1u);
    ClickSkeletalNode* node = _layer->_usingNodes[0];
    _engine->RunFrames(60);  // the burst is over
    EXPECT_FALSE(node->IsPlaying());
    _engine->Tap({50.0f, 60.0f});
    // The finished node has been taken up again within the tap: the using list holds the same
    // pointer, the free list is empty and the layer still has one child.
    ASSERT_EQ(_layer->_usingNodes.size(), 1u);
    EXPECT_EQ(_layer->_usingNodes[0], node);
    EXPECT_TRUE(node->IsPlaying());
    EXPECT_TRUE(_layer->_freeNodes.empty());
    EXPECT_EQ(_layer->numChildren(), 1);  // nothing new was made
}

// The second tap comes while the first effect is still playing, so there is no finished node to
// reuse and the running effect is not cut short.
TEST_F(UITouchTopTest, ATouchDuringAnEffectGetsANewNode) {
    _engine->Tap({300.0f, 300.0f});
    _engine->Tap({310.0f, 310.0f});
    EXPECT_EQ(_layer->_usingNodes.size(), 2u);
    EXPECT_NE(_layer->_usingNodes[0], _layer->_usingNodes[1]);
}

}  // namespace
