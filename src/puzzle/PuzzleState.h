#pragma once
// The picture puzzle's model, apart from its pieces and their drawing: the set's rotation, drags
// with their inertia and roll lock, the clear check and the finishing state machine. The set's
// rotation is kept in two unit vectors, the picture's normal ZVec3 and its x-axis XVec3.
//
//   PuzzleState state(view);          // view: whoever draws the pieces (CompPictureShape)
//   state.SetGameCfg(cfg);
//   state.Start(true);                // playing; then drags, and Step(dt) every frame
//
// Every turn is handed to the view (PuzzleView::Turned) so it can turn its pieces the same way;
// the finishing steps that need the pieces or the screen (the burst, the shine, the flash light)
// are asked of the view, which reports their end back (BurstEnded, FlashLightEnded). Once the
// normal has stayed within ClearedCheckAngle of forward for more than 0.2 s at rest, Step runs
// the finish one state per frame: the normal swings home, the picture turns upright, the burst,
// the shine and the clear, once per level.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "puzzle/GameRollType.h"
#include "puzzle/GameState.h"
#include "puzzle/PuzzleView.h"
#include "tables/TableGameCfg.h"

class PuzzleState {
  public:
    explicit PuzzleState(PuzzleView& view) : _view(view) {}

    // Back to the home view (normal forward, x-axis right), the clear count at 0; the state,
    // inertia, angles and lock stay.
    void Reset();
    // Playing (Gaming) or only shown (None).
    void Start(bool isGameMode) { _gameState = isGameMode ? GameState::Gaming : GameState::None; }
    // A drag step in screen pixels; isEnd marks a drag's last step, which starts inertia.
    void SetRotationByTouch(glm::vec3 deltaPos, bool isEnd);
    // Turns the set; ignored unless forced or playing.
    void SetRotationByAxis(glm::vec3 axis, float angle, bool force);
    void SetRollAiming(GameRollType type) { _lockRollType = type; }
    // One frame of the state machine.
    void Step(float dt);
    void FlashLightEnded() { _gameState = GameState::Shake; }
    void BurstEnded() { _gameState = GameState::Shiny; }

    // 1 in the home view, 0 facing away.
    float GetProgress() const;
    // The pieces' brightness from the set's tilt under a soft light from above-front: exactly 1
    // facing the viewer, a little brighter turned toward the light (at most 4 %), a little
    // darker turned away (at most 4 %), so the colours stay the picture's own.
    float Shade() const;
    float CalShowAngle(float dt);
    void CheckClear(float dt);
    void RotateToZ();
    void RotateToX(float dt);

    glm::vec3 ZVec3() const { return _zVec3; }
    glm::vec3 XVec3() const { return _xVec3; }
    GameState gameState() const { return _gameState; }
    bool isInertia() const { return _isInertia; }
    // Playing with nothing under way: no coasting and no clear check counting down.
    bool atRest() const {
        return _gameState == GameState::Gaming && !_isInertia && _checkTime == 0;
    }
    float realAngleLocal() const { return _realAngleLocal; }
    float showAngleLocal() const { return _showAngleLocal; }
    const Table::TableGameCfg& gameCfg() const { return _gameCfg; }
    void SetGameCfg(const Table::TableGameCfg& cfg) { _gameCfg = cfg; }

  private:
    glm::vec3 LockAxis(glm::vec3 axis) const;

    PuzzleView& _view;
    glm::vec3 _zVec3{0, 0, 1};
    glm::vec3 _xVec3{1, 0, 0};
    GameState _gameState = GameState::None;
    float _checkTime = 0;
    bool _isInertia = false;
    glm::vec3 _deltaPos{0, 0, 0};
    float _z2xWaitTime = 0;
    float _resetLeftTime = 0;
    float _realAngleLocal = 0;
    float _showAngleLocal = 0;
    GameRollType _lockRollType = GameRollType::Level0;
    Table::TableGameCfg _gameCfg;
};
