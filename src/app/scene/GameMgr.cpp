/*
 * Builds the scene layer once and links its parts. Drag steps from the touch control go through
 * MoveScene to the camera, whose moved handler then shifts the UI layer. Update and the clearing
 * and moving calls do nothing until InitGameScene has finished.
 */
#include "app/scene/GameMgr.h"

#include <glm/geometric.hpp>
#include <vector>

#include "core/QLog.h"
#include "engine/GameObject.h"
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
    // The scene must be initialised first, since the UI layer is centred from the camera width
    // worked out there.
    _ui = GameUIRoot::Create(_scene->cameraCtrl()->width());
    _scene->cameraCtrl()->SetMovedHandler(
        [this](const SceneCamera& camera) { OnCameraMoved(camera); });
    _touchCtrl->SetCameraScale(_scene->cameraCtrl()->height() * 100 /
                               Table::GameCfg::SCREEN_HEIGHT);
    _inited = true;
}

void GameMgr::Update(float /*dt*/) {
    if (!_inited || _state == GameStatus::NONE)
        return;
    _ui->SetShowing(_state == GameStatus::SHOWING);
    if (_state == GameStatus::SHOWING)
        _touchCtrl->Update([this](glm::vec3 delta) { MoveScene(delta); });
}

// The scene, UI layer and controls themselves survive, and _inited stays true, so a later
// InitGameScene does not rebuild them.
void GameMgr::ClearAll() {
    if (!_inited)
        return;
    if (engine::GameObject* root = _scene->root()) {
        // Iterates over a copy, so a change to the root's child list during destruction cannot
        // upset the loop.
        for (engine::GameObject* child : std::vector(root->children()))
            engine::GameObject::Destroy(child);
    }
    _ui->ClearComps();
    _ui->SetShowing(false);
    // Runs the moved handler too, which puts the UI layer back at its home place.
    _scene->cameraCtrl()->MoveHome();
    _touchCtrl->Reset();
    _enterCallBack = nullptr;
    _state = GameStatus::NONE;
}

void GameMgr::MoveScene(glm::vec3 delta) {
    if (!_inited)
        return;
    _scene->cameraCtrl()->Move(delta);
    _touchCtrl->SetLastMoveDistance(glm::length(delta));
}

void GameMgr::ChangeTouchAbleState(bool able) {
    if (_touchCtrl)
        _touchCtrl->SetTouchAble(able);
}

void GameMgr::ResetTouch() {
    if (_touchCtrl)
        _touchCtrl->Reset();
}

float GameMgr::LastMoveDistance() const {
    return _touchCtrl ? _touchCtrl->lastMoveDistance() : 0.0f;
}

void GameMgr::OnCameraMoved(const SceneCamera& camera) {
    _ui->FollowCamera(camera.position);
}
