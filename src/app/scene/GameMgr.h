#pragma once
// The game manager: owns the scene layer beside the windows (the scene object, the camera's
// set-up, the hidden UI layer, the scene's touch and event controls). The main screen sets it
// up once when it is first built; the main loop updates it every frame through GameQuick.
//
//   GameMgr::I().InitGameScene();     // once; a second call does nothing
//   GameQuick::Update(dt);            // every frame
//   GameQuick::MoveScene({1, 0, 0});  // the view one scene unit on; scene-bound UI follows
//
// The puzzle lives in windows, so the state stays NONE and the update has nothing to do; the
// scene's operations (move, touches, clearing) work all the same when called.
#include <glm/vec3.hpp>
#include <memory>
#include <utility>

#include "app/scene/GameEventCtrl.h"
#include "app/scene/GameScene.h"
#include "app/scene/GameStatus.h"
#include "app/scene/GameTouchCtrl.h"
#include "app/scene/GameUIRoot.h"
#include "app/scene/LoadingCallBack.h"
#include "core/QMonoSingleton.h"

class GameMgr : public QCore::QMonoSingleton<GameMgr> {
  public:
    void InitGameScene();
    // Nothing unless set up and the state is not NONE; then the UI layer follows its state and,
    // while SHOWING, one finger's drag moves the scene.
    void Update(float dt);

    // Empties the scene layer: the scene object's children and the scene-bound components go,
    // the UI layer hides, the camera returns home, touches are reset and the enter callback is
    // dropped. The state goes back to NONE.
    void ClearAll();
    // Moves the view over the scene by `delta` scene units (the camera moves; the scene-bound
    // UI stays over the scene); its length becomes LastMoveDistance.
    void MoveScene(glm::vec3 delta);
    // Whether the scene takes touches; turning it off forgets a drag in progress.
    void ChangeTouchAbleState(bool able);
    void ResetTouch();
    float LastMoveDistance() const;

    bool IsShowing() const { return _inited && _state == GameStatus::SHOWING; }
    bool Disabled() const { return !_scene; }
    bool inited() const { return _inited; }
    GameStatus state() const { return _state; }
    GameScene* Scene() const { return _scene.get(); }
    GameUIRoot* UI() const { return _ui; }
    const GameTouchCtrl* touchCtrl() const { return _touchCtrl.get(); }
    const GameEventCtrl* eventCtrl() const { return _eventCtrl.get(); }
    // Told when a scene has been entered; not set in this game.
    const LoadingCallBack& enterCallBack() const { return _enterCallBack; }
    void SetEnterCallBack(LoadingCallBack callBack) { _enterCallBack = std::move(callBack); }
    // The engine's own per-frame hook stays empty: the main loop calls Update(dt).
    using QMonoSingleton::Update;

  private:
    // The camera control's handler: keeps the scene-bound UI over the scene.
    void OnCameraMoved(const SceneCamera& camera);

    LoadingCallBack _enterCallBack;
    bool _inited = false;
    GameStatus _state = GameStatus::NONE;
    std::unique_ptr<GameScene> _scene;
    GameUIRoot* _ui = nullptr;  // owned by the toolkit's root
    std::unique_ptr<GameTouchCtrl> _touchCtrl;
    std::unique_ptr<GameEventCtrl> _eventCtrl;
};
