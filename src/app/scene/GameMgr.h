#pragma once
// The game manager: owns the scene layer beside the windows (the scene object, the camera's
// set-up, the hidden UI layer, the scene's touch and event controls). The main screen sets it
// up once when it is first built; the main loop updates it every frame through GameQuick.
//
//   GameMgr::I().InitGameScene();     // once; a second call does nothing
//   GameQuick::Update(dt);            // every frame
//
// The puzzle lives in windows, so the state stays NONE and the update has nothing to do.
#include <memory>

#include "app/scene/GameEventCtrl.h"
#include "app/scene/GameScene.h"
#include "app/scene/GameStatus.h"
#include "app/scene/GameTouchCtrl.h"
#include "app/scene/GameUIRoot.h"
#include "core/QMonoSingleton.h"

class GameMgr : public QCore::QMonoSingleton<GameMgr> {
  public:
    void InitGameScene();
    void Update(float dt);

    bool IsShowing() const { return _inited && _state == GameStatus::SHOWING; }
    bool Disabled() const { return !_scene; }
    bool inited() const { return _inited; }
    GameStatus state() const { return _state; }
    GameScene* Scene() const { return _scene.get(); }
    GameUIRoot* UI() const { return _ui; }
    const GameTouchCtrl* touchCtrl() const { return _touchCtrl.get(); }
    const GameEventCtrl* eventCtrl() const { return _eventCtrl.get(); }
    // The engine's own per-frame hook stays empty: the main loop calls Update(dt).
    using QMonoSingleton::Update;

  private:
    bool _inited = false;
    GameStatus _state = GameStatus::NONE;
    std::unique_ptr<GameScene> _scene;
    GameUIRoot* _ui = nullptr;  // owned by the toolkit's root
    std::unique_ptr<GameTouchCtrl> _touchCtrl;
    std::unique_ptr<GameEventCtrl> _eventCtrl;
};
