/*
 * Turns drags into rotations of two direction vectors and, once the normal rests near forward,
 * steps through the finish. Drags, coasting and the finish all turn the set through
 * SetRotationByAxis, which applies the roll lock, updates the in-plane angle and tells the view.
 * Step does the work of one state per call. The states that wait for the view stay put until it
 * reports back.
 */
#include "puzzle/PuzzleState.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "puzzle/PuzzleMath.h"
#include "tables/GameCfg.h"

namespace pm = PuzzleMath;

namespace {

constexpr float kClearRestTime = 0.2f;  // seconds inside the clear angle before the finish
// Brightness change per unit of light lost or gained, and its bounds: enough to tell a tilted
// set, little enough that its colours stay the picture's own.
constexpr float kShadeStrength = 0.1f;
constexpr float kShadeMin = 0.96f, kShadeMax = 1.04f;

}  // namespace

void PuzzleState::Reset() {
    _zVec3 = pm::forward;
    _xVec3 = pm::right;
    _checkTime = 0;
}

void PuzzleState::SetRotationByTouch(glm::vec3 deltaPos, bool isEnd) {
    const float len = glm::length(deltaPos);
    if (len == 0)
        return;
    // x and y change places: a sideways drag turns the set about the vertical axis, an up or down
    // drag about the horizontal one. A drag as long as SCREEN_WIDTH turns it by UnitAngle.
    const glm::vec3 axis(deltaPos.y, deltaPos.x, deltaPos.z);
    const float angle = len / static_cast<float>(Table::GameCfg::SCREEN_WIDTH) * _gameCfg.UnitAngle;
    SetRotationByAxis(axis, angle, false);
    if (isEnd) {
        // Step feeds the stored delta back in as another last step, so coasting shrinks by the
        // factor each frame. With a factor of 0.5, a last drag step of 6 coasts with 3, 1.5 and
        // 0.75, and the 0.75 step ends it.
        _isInertia = len > 1;
        _deltaPos = deltaPos * _gameCfg.RotationalInertia;
    }
}

// Only the axis direction matters, as AngleAxis normalises it; the angle still comes from the full
// drag length. Level1 ignores a purely horizontal axis, and Level2 follows the larger component:
// (0.2, -3, 0) becomes (-1, -1, 0).
glm::vec3 PuzzleState::LockAxis(glm::vec3 axis) const {
    switch (_lockRollType) {
        case GameRollType::Level1:
            return {0, pm::Sign(axis.y), 0};
        case GameRollType::Level2: {
            const float v = std::fabs(axis.x) > std::fabs(axis.y) ? axis.x : axis.y;
            return {pm::Sign(v), pm::Sign(v), 0};
        }
        case GameRollType::Level0:
            break;
    }
    return axis;
}

void PuzzleState::SetRotationByAxis(glm::vec3 axis, float angle, bool force) {
    if (!force && _gameState != GameState::Gaming)
        return;
    const glm::quat q = pm::AngleAxis(angle, LockAxis(axis));
    _zVec3 = q * _zVec3;
    _xVec3 = q * _xVec3;
    const glm::vec3 p = pm::ProjectOnPlane(_xVec3, pm::forward);
    // With the x-axis pointing almost along forward its projection has no usable direction, so the
    // last angle stays. The angle runs from the x-axis to right: a turn of +30 degrees about
    // forward gives -30.
    if (glm::length(p) > 0.01f)
        _realAngleLocal = pm::SignedAngle(p, pm::right, pm::forward);
    if (_realAngleLocal > 180) {
        _realAngleLocal -= 360;
    } else if (_realAngleLocal < -180) {
        _realAngleLocal += 360;
    }
    while (_showAngleLocal - _realAngleLocal > 180) _showAngleLocal -= 360;
    while (_showAngleLocal - _realAngleLocal < -180) _showAngleLocal += 360;
    _view.Turned(q, _gameState == GameState::Gaming, _realAngleLocal);
}

float PuzzleState::GetProgress() const {
    return 1 - pm::Angle(_zVec3, pm::forward) / 180;
}

float PuzzleState::Shade() const {
    // Picture y grows downward: the light stands above (negative y) and in front.
    static const glm::vec3 light = glm::normalize(glm::vec3(0, -1, 2));
    const float gained = glm::dot(_zVec3, light) - light.z;  // 0 facing the viewer
    // Facing the light gains about 0.106, a brightness near 1.011; facing away loses about 1.79,
    // which would give 0.82 and is held at 0.96.
    return std::clamp(1 + kShadeStrength * gained, kShadeMin, kShadeMax);
}

// Moves the shown angle toward the real one by at most RotateCheckAngle per second.
// SetRotationByAxis keeps the two within 180 degrees by shifting the shown one by full turns, so
// it takes the short way: shown 170 and real -170 becomes shown -190, 20 to go.
float PuzzleState::CalShowAngle(float dt) {
    const float step = _gameCfg.RotateCheckAngle * dt;
    const float diff = _realAngleLocal - _showAngleLocal;
    if (diff > step) {
        _showAngleLocal += step;
    } else if (diff < -step) {
        _showAngleLocal -= step;
    } else {
        _showAngleLocal = _realAngleLocal;
    }
    return _showAngleLocal;
}

void PuzzleState::CheckClear(float dt) {
    const float a = pm::Angle(_zVec3, pm::forward);
    if (a < std::fabs(_gameCfg.ClearedCheckAngle)) {
        _checkTime += dt;
        // Time spent coasting inside the angle counts too, but the finish waits until the coasting
        // has ended.
        if (_checkTime > kClearRestTime && !_isInertia) {
            // The lock also applies to forced turns, so it has to be lifted before the finish can
            // turn about its own axes.
            _lockRollType = GameRollType::Level0;
            _gameState = GameState::RotateToZ;
        }
    } else {
        _checkTime = 0;
    }
}

void PuzzleState::RotateToZ() {
    // Scaling the axis so that its y is 1 leaves the direction of the turn to the sign of the
    // angle.
    const glm::vec3 c = glm::cross(_zVec3, pm::forward);
    // With the normal in the y-z plane the cross product lies on the x-axis and has no y part
    // to divide by: turn about the x-axis then.
    const glm::vec3 n = std::fabs(c.y) > 1e-6f ? c / c.y : pm::right;
    float a = pm::SignedAngle(_zVec3, pm::forward, n);
    // Each call turns by at most ClearedAngleSpeed degrees; the last one turns by exactly what
    // remains. RestTime is the time RotateToX then has to turn the picture upright.
    if (std::fabs(a) < _gameCfg.ClearedAngleSpeed) {
        _gameState = GameState::RotateToXWait;
        _resetLeftTime = _gameCfg.RestTime;
    } else {
        a = _gameCfg.ClearedAngleSpeed * pm::Sign(a);
    }
    SetRotationByAxis(n, a, true);
}

void PuzzleState::RotateToX(float dt) {
    float a = pm::SignedAngle(_xVec3, pm::right, pm::forward);
    if (a < -180) {
        a += 360;
    } else if (a > 180) {
        a -= 360;
    }
    const float left = _resetLeftTime;
    _resetLeftTime = left - dt;
    if (std::fabs(a) < 1 || left - dt <= 0) {
        _gameState = GameState::FlashLight;
        _view.Upright();
    } else {
        // Spreads what remains evenly over the time left: 90 degrees with 1 s left and 0.1 s
        // frames turns 9, then 81 * 0.1 / 0.9 = 9 again. The closing call above keeps the whole
        // remainder.
        a = a * dt / left;
    }
    SetRotationByAxis(pm::forward, a, true);
}

void PuzzleState::Step(float dt) {
    switch (_gameState) {
        case GameState::Gaming:
            _view.FollowShownAngle(dt);
            if (_isInertia)
                SetRotationByTouch(_deltaPos, true);
            // Runs after the coasting turn, so it judges the normal as this frame leaves it.
            CheckClear(dt);
            break;
        case GameState::RotateToZ:
            RotateToZ();
            _z2xWaitTime = 0;
            break;
        case GameState::RotateToXWait:
            _z2xWaitTime += dt;
            if (_z2xWaitTime > _gameCfg.Z2XWaitTime)
                _gameState = GameState::RotateToX;
            break;
        case GameState::RotateToX:
            RotateToX(dt);
            break;
        case GameState::FlashLight:
            // Set before the view is called, so that a FlashLightEnded arriving during the call is
            // not overwritten. The same order serves BurstEnded below.
            _gameState = GameState::FlashLightShowing;
            if (!_view.FlashLight())
                _gameState = GameState::Shake;
            break;
        case GameState::Shake:
            _gameState = GameState::Shaking;
            _view.Burst();
            break;
        case GameState::Shiny:
            // Leaving Shiny first means the next Step does not call Finished again.
            _gameState = GameState::Ended;
            _view.Finished();
            break;
        case GameState::None:
        case GameState::FlashLightShowing:
        case GameState::Shaking:
        case GameState::Ended:
            break;
    }
}
