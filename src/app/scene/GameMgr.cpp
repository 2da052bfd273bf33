#include "app/scene/GameMgr.h"

#include "core/QLog.h"
#include "tables/GameCfg.h"

void GameMgr::InitGameScene() {
    if (_inited)
        return;
    QCore::QLog::Log("初始化GameMgr");
    _state = GameStatus::NONE;
    _touchCtrl = std::make_unique<GameTouchCtrl>();
    _eventCtrl = std::make_unique<GameEventCtrl>();
    _eventCtrl->Register();
    _scene = std::make_unique<GameScene>();
    _scene->Init();
    _ui = GameUIRoot::Create(_scene->cameraCtrl()->width());
    _touchCtrl->SetCameraScale(_scene->cameraCtrl()->height() * 100 /
                               Table::GameCfg::SCREEN_HEIGHT);
    _inited = true;
}

void GameMgr::Update(float /*dt*/) {
    // The scene, its UI layer and its touches run only while the state is not NONE, and this
    // game never leaves NONE (the puzzle is a window): nothing to do.
}
