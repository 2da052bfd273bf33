#pragma once
// The scene layer's root: an empty scene object "GameScene" at the origin, the camera control
// and the (empty) data control. Made once by the game manager.
#include <memory>

#include "app/scene/CameraCtrl.h"
#include "app/scene/GameDataCtrl.h"

namespace engine {
class GameObject;
}

class GameScene {
  public:
    // Creates the scene object and the controls; nothing when done before.
    void Init();
    bool inited() const { return _inited; }
    engine::GameObject* root() const { return _root; }
    CameraCtrl* cameraCtrl() const { return _cameraCtrl.get(); }
    bool IsActive() const;

  private:
    bool _inited = false;
    engine::GameObject* _root = nullptr;
    std::unique_ptr<CameraCtrl> _cameraCtrl;
    std::unique_ptr<GameDataCtrl> _dataCtrl;
};
