#pragma once
// Short static access to the game manager and its scene, for the main loop and the screens.
//
//   GameQuick::Update(engine::Time::deltaTime());   // the main loop, every frame
//   GameQuick::MoveScene({0, 1, 0});                 // the view one scene unit up
#include "app/scene/GameMgr.h"

struct SceneCamera;

class GameQuick {
  public:
    static void Update(float dt) { GameMgr::I().Update(dt); }
    static bool IsShowing() { return GameMgr::I().IsShowing(); }
    static bool Disabled() { return GameMgr::I().Disabled(); }
    static GameScene* Scene() { return GameMgr::I().Scene(); }
    static GameUIRoot* UI() { return GameMgr::I().UI(); }
    static void ClearAll() { GameMgr::I().ClearAll(); }
    static void MoveScene(glm::vec3 delta) { GameMgr::I().MoveScene(delta); }
    static void ChangeTouchAbleState(bool able) { GameMgr::I().ChangeTouchAbleState(able); }
    static void ResetTouch() { GameMgr::I().ResetTouch(); }
    static float LastMoveDistance() { return GameMgr::I().LastMoveDistance(); }
    // Whether the scene object exists and is active.
    static bool SceneIsActive() { return Scene() && Scene()->IsActive(); }
    // The scene object, or null before InitGameScene.
    static engine::GameObject* SceneRoot() { return Scene() ? Scene()->root() : nullptr; }
    // The main camera, or null before InitGameScene.
    static const SceneCamera* Camera() {
        return Scene() ? &Scene()->cameraCtrl()->camera() : nullptr;
    }
};
