/*
 * Creates the scene object and sizes the camera to the design width, once.
 */
#include "app/scene/GameScene.h"

#include "core/QLog.h"
#include "engine/GameObject.h"
#include "tables/GameCfg.h"

void GameScene::Init() {
    if (_inited)
        return;
    QCore::QLog::Log("初始化GameScene");
    _root = engine::GameObject::Create("GameScene");
    engine::GameObject::DontDestroyOnLoad(_root);
    _dataCtrl = std::make_unique<GameDataCtrl>();
    _cameraCtrl = std::make_unique<CameraCtrl>();
    _cameraCtrl->SetCameraWidth(Table::GameCfg::SCREEN_WIDTH);
    _inited = true;
}

// Liveness is tested before the pointer is used, because the object can be destroyed while _root
// still holds its address.
bool GameScene::IsActive() const {
    return engine::GameObject::IsAlive(_root) && _root->activeInHierarchy();
}
