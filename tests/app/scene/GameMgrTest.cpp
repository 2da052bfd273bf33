// The scene layer's set-up on real headless screens of different shapes.
#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <memory>
#include <optional>

#include "app/scene/GameMgr.h"
#include "app/scene/GameQuick.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "gui/Root.h"
#include "support/HeadlessEngine.h"

namespace {

class GameMgrTest : public ::testing::Test {
  protected:
    void Start(int width, int height) {
        testsupport::HeadlessEngine::Options options;
        options.width = width;
        options.height = height;
        _engine.emplace(options);
        gui::Root::I().Attach();
        _engine->RunFrames(1);
    }
    void TearDown() override { _engine.reset(); }

    std::optional<testsupport::HeadlessEngine> _engine;
};

TEST_F(GameMgrTest, CameraShowsTheDesignHeightOnWideScreensAndTheDesignWidthOnTallOnes) {
    struct Case {
        int width, height;
        float orthographicSize, cameraWidth, cameraHeight;
        float uiX;  // the scene UI layer, centred over the camera's 750 units
    };
    // The root fits 750 x 1334 units into the screen; wider screens keep it 750 units wide,
    // centred, so the layer stands at its left edge.
    for (const Case& c :
         {Case{1080, 1920, 6.67f, 7.5f, 13.34f, 0}, Case{1080, 2340, 8.125f, 7.5f, 16.25f, 0},
          Case{1600, 1920, 6.67f, 7.5f, 13.34f, 0}}) {
        Start(c.width, c.height);
        GameMgr::I().InitGameScene();
        ASSERT_NE(GameQuick::Camera(), nullptr);
        EXPECT_NEAR(GameQuick::Camera()->orthographicSize, c.orthographicSize, 1e-4f) << c.height;
        EXPECT_EQ(GameQuick::Camera()->position.z, -100);
        const CameraCtrl* cam = GameQuick::Scene()->cameraCtrl();
        EXPECT_NEAR(cam->width(), c.cameraWidth, 1e-4f);
        EXPECT_NEAR(cam->height(), c.cameraHeight, 1e-4f);
        EXPECT_NEAR(GameMgr::I().touchCtrl()->cameraScale(), c.cameraHeight * 100 / 1334, 1e-4f);
        EXPECT_NEAR(GameQuick::UI()->x(), c.uiX, 0.01f);
        TearDown();
    }
}

TEST_F(GameMgrTest, InitBuildsAnIdleHiddenLayerOnceAndTheUpdateDoesNothing) {
    Start(1080, 2340);
    EXPECT_TRUE(GameQuick::Disabled());
    EXPECT_EQ(GameQuick::SceneRoot(), nullptr);

    GameMgr::I().InitGameScene();
    GameScene* scene = GameQuick::Scene();
    GameUIRoot* ui = GameQuick::UI();
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(GameQuick::SceneRoot()->name(), "GameScene");
    EXPECT_TRUE(GameQuick::SceneIsActive());
    EXPECT_TRUE(GameMgr::I().eventCtrl()->registed());
    EXPECT_EQ(GameMgr::I().state(), GameStatus::NONE);
    EXPECT_FALSE(GameQuick::IsShowing());

    EXPECT_EQ(ui->parent(), &gui::Root::I());
    EXPECT_EQ(ui->name(), "GameUIRoot");
    EXPECT_FALSE(ui->visible());

    GameMgr::I().InitGameScene();
    EXPECT_EQ(GameQuick::Scene(), scene);
    EXPECT_EQ(GameQuick::UI(), ui);
    GameQuick::Update(0.016f);
    _engine->RunFrames(2);
    EXPECT_EQ(GameMgr::I().state(), GameStatus::NONE);
}

// Moving the scene moves the camera; its handler keeps the scene-bound UI layer over the scene,
// and the move's length is the last move distance until the touches are reset.
TEST_F(GameMgrTest, MovingTheSceneMovesTheCameraAndTheSceneBoundLayerFollows) {
    Start(1080, 1920);
    GameQuick::MoveScene({1, 0, 0});  // before the set-up: nothing to move
    EXPECT_EQ(GameQuick::LastMoveDistance(), 0);
    GameMgr::I().InitGameScene();
    const float homeX = GameQuick::UI()->x();
    GameQuick::MoveScene({1.5f, -2, 0});
    EXPECT_EQ(GameQuick::Camera()->position, glm::vec3(1.5f, -2, -100));
    EXPECT_NEAR(GameQuick::UI()->x(), homeX - 150, 1e-3f);
    EXPECT_NEAR(GameQuick::UI()->y(), -200, 1e-3f);
    EXPECT_NEAR(GameQuick::LastMoveDistance(), 2.5f, 1e-5f);
    GameQuick::ResetTouch();
    EXPECT_EQ(GameQuick::LastMoveDistance(), 0);
    EXPECT_EQ(GameQuick::Camera()->position, glm::vec3(1.5f, -2, -100));  // only touches reset
}

// ClearAll empties the scene layer and puts its view home; the layer itself stays.
TEST_F(GameMgrTest, ClearAllEmptiesTheSceneLayer) {
    Start(1080, 1920);
    GameMgr::I().InitGameScene();
    const float homeX = GameQuick::UI()->x();
    engine::GameObject* piece = engine::GameObject::Create("piece");
    piece->SetParent(GameQuick::SceneRoot());
    GameQuick::UI()->AddComp(std::make_unique<gui::Component>());
    GameQuick::UI()->SetShowing(true);
    GameMgr::I().SetEnterCallBack([](bool) {});
    GameQuick::MoveScene({3, 1, 0});

    GameQuick::ClearAll();
    _engine->RunFrames(1);
    EXPECT_FALSE(engine::GameObject::IsAlive(piece));
    EXPECT_TRUE(GameQuick::SceneRoot()->children().empty());
    EXPECT_TRUE(GameQuick::SceneIsActive());
    EXPECT_TRUE(GameQuick::UI()->childComps().empty());
    EXPECT_TRUE(GameQuick::UI()->children().empty());
    EXPECT_FALSE(GameQuick::UI()->showing());
    EXPECT_FALSE(GameQuick::UI()->visible());
    EXPECT_EQ(GameQuick::Camera()->position, glm::vec3(0, 0, -100));
    EXPECT_NEAR(GameQuick::UI()->x(), homeX, 1e-3f);
    EXPECT_EQ(GameQuick::LastMoveDistance(), 0);
    EXPECT_FALSE(GameMgr::I().enterCallBack());
    EXPECT_EQ(GameMgr::I().state(), GameStatus::NONE);
}

// A scene's touches: one finger's drag moves the view with the finger, in scene units (100 UI
// units; 1.44 px a UI unit on a 1080 x 2340 screen); with touches off, or after a reset, nothing
// moves.
TEST_F(GameMgrTest, ADragMovesTheSceneWithTheFingerUnlessTouchesAreOff) {
    Start(1080, 2340);
    GameTouchCtrl touch;
    glm::vec3 moved{0, 0, 0};
    auto frame = [&] {
        _engine->RunFrames(1);
        touch.Update([&](glm::vec3 d) { moved += d; });
    };
    auto drag = [&](glm::vec2 by) {
        const glm::vec2 from{500, 900};
        _engine->Touch(0, engine::TouchPhase::Began, from);
        frame();
        _engine->Touch(0, engine::TouchPhase::Moved, from + by * 0.5f);
        frame();
        _engine->Touch(0, engine::TouchPhase::Moved, from + by);
        frame();
        _engine->Touch(0, engine::TouchPhase::Ended, from + by);
        frame();
    };
    drag({144, -288});  // right and down by 1 and 2 units: the camera goes left and up
    EXPECT_NEAR(moved.x, -1, 1e-4f);
    EXPECT_NEAR(moved.y, 2, 1e-4f);
    moved = {0, 0, 0};
    touch.SetTouchAble(false);
    drag({144, 0});
    EXPECT_EQ(moved, glm::vec3(0, 0, 0));
    touch.SetTouchAble(true);
    _engine->Touch(0, engine::TouchPhase::Began, {500, 900});
    frame();
    touch.Reset();  // the drag in progress is forgotten
    _engine->Touch(0, engine::TouchPhase::Moved, {644, 900});
    frame();
    EXPECT_EQ(moved, glm::vec3(0, 0, 0));
}

}  // namespace
