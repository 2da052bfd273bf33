#pragma once
// The frame driver until the game's main loop exists: runs no game, quits on the back key.
#include "engine/Behaviour.h"

class EmptyLoop : public engine::Behaviour {
  public:
    void Update() override;
};
