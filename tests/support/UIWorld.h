#pragma once
// Shared pieces of the test worlds that run windows on real headless frames. Header-only: the
// support library builds on the engine alone; only tests that link the game include this.
//
//   engine::GameObject::Create("UIFrame")->AddComponent<testsupport::UIFrame>();
//
// Nothing needs resetting by hand: shutting the engine down (the HeadlessEngine's destructor)
// takes the windows, the scene, the stage, the packages and the game's singletons down.
#include <functional>

#include "core/QEventMgr.h"
#include "engine/Behaviour.h"
#include "engine/Time.h"
#include "ui/UIManager.h"

namespace testsupport {

// What the game's main loop does for the windows each frame: deliver the queued events, then
// run the window manager's loop, then `afterLoop` (where the game runs its ad gate).
class UIFrame : public engine::Behaviour {
  public:
    void Update() override {
        QCore::QEventMgr::I().Update();
        UIManager::I().UILoop(engine::Time::deltaTime(), engine::Time::time(),
                              engine::Time::frameCount());
        if (afterLoop)
            afterLoop();
    }

    std::function<void()> afterLoop;
};

}  // namespace testsupport
