// The scene layer's set-up on real headless screens of different shapes.
#include <gtest/gtest.h>

#include <optional>

#include "app/scene/GameMgr.h"
#include "app/scene/GameQuick.h"
#include "engine/GameObject.h"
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
    // The root fits 750 x 1334 units into the screen: 1600 x 1920 is 1111.7 units wide.
    for (const Case& c :
         {Case{1080, 1920, 6.67f, 7.5f, 13.34f, 0.1875f}, Case{1080, 2340, 8.125f, 7.5f, 16.25f, 0},
          Case{1600, 1920, 6.67f, 7.5f, 13.34f, 180.83f}}) {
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

}  // namespace
