/*
 * Keeps each piece's offset from the picture centre as a 3D vector and derives its drawn position
 * from that. The piece must already stand at its flat place when SetLogicLength runs, since that
 * call reads x() and y() to fill both the turning vector and the start vector. Turns change only
 * the former, while the pop-out and the reset work from the latter. Shine and shade repaint from
 * the stored fill colour without changing it.
 */
#include "puzzle/CompShape.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "gui/Timers.h"
#include "puzzle/PuzzleMath.h"

CompShape::CompShape() {
    SetPivot(0.5f, 0.5f, true);
}

void CompShape::SetData(const gui::Color& fillColor) {
    _isShaking = false;
    _isShining = false;
    ++_useToken;
    SetRotation(0);
    _fillColor = fillColor;
    SetColor(fillColor);
}

void CompShape::SetLogicLength(double logicLength, glm::vec2 offset) {
    _offset = offset;
    const double e = x() - offset.x;
    const double f = y() - offset.y;
    // Solves the sphere for depth: a planar offset of (3, 4) with length -13 leaves 144, so z is
    // -12; with length 4 it is negative and z becomes 0.
    const double g = logicLength * logicLength - e * e - f * f;
    const double h = g >= 0 ? std::sqrt(g) : 0.0;
    const double z = h * PuzzleMath::Sign(logicLength);
    _logicV3Pos = logicV3PosStart =
        glm::vec3(static_cast<float>(e), static_cast<float>(f), static_cast<float>(z));
}

void CompShape::SetRotationByQuat(const glm::quat& q) {
    // The turn builds on the current vector, so q is a step from the present view and not an
    // absolute orientation.
    _logicV3Pos = q * _logicV3Pos;
    SetPosition(_offset.x + _logicV3Pos.x, _offset.y + _logicV3Pos.y, _logicV3Pos.z);
}

void CompShape::SetRotationByAxis(const glm::vec3& axis, float angle) {
    SetRotationByQuat(PuzzleMath::AngleAxis(angle, axis));
}

void CompShape::SetRotationInLocal(float angle) {
    SetRotation(angle);
}

double CompShape::DistanceTarget(glm::vec2 target) const {
    const double dx = static_cast<double>(x()) - target.x;
    const double dy = static_cast<double>(y()) - target.y;
    return std::sqrt(dx * dx + dy * dy);
}

void CompShape::ResetPosiont() {
    SetPosition(_offset.x + logicV3PosStart.x, _offset.y + logicV3PosStart.y, 0);
}

float CompShape::Shake(const Table::TableGameCfg& cfg) {
    const float m = glm::length(glm::vec2(logicV3PosStart.x, logicV3PosStart.y));
    // Pieces farther out hold longer: at 250 units with a ShakeWaitTime of 0.2 the hold is 0.5.
    const float hold = m / 100.0f * cfg.ShakeWaitTime;
    _shakingTime = 0;
    _isShaking = true;
    _shakingTimeMax = cfg.ShakeTime;
    _shakingTimeEnd = hold + cfg.ShakeEndTime;
    _shakingTimeRate = cfg.ShakeRateTime;
    return hold;
}

void CompShape::Update(float dt) {
    if (!_isShaking)
        return;
    float t = _shakingTime + dt;
    // With a maximum of 1, a rate of 0.25 and an end of 0.5, the piece rises until 0.25, holds
    // until 0.75 and falls until 1.5. Clamping there makes the last frame land on scale 1.
    if (t > _shakingTimeMax + _shakingTimeEnd) {
        _isShaking = false;
        t = _shakingTimeMax + _shakingTimeEnd;
    }
    _shakingTime = t;
    constexpr float pi = std::numbers::pi_v<float>;
    const float rise = _shakingTimeMax * _shakingTimeRate;
    float k;
    // A rise of zero never enters this branch, which avoids dividing by it.
    if (t < rise) {
        k = 1 + std::sin(t * pi / (2 * rise)) * _shakingRate;
    } else if (t < _shakingTimeEnd + rise) {
        k = 1 + _shakingRate;
    } else if (const float fall = _shakingTimeMax * (1 - _shakingTimeRate); fall > 0) {
        k = 1 + std::cos((t - rise - _shakingTimeEnd) * pi / (2 * fall)) * _shakingRate;
    } else {
        k = 1;  // a fall of no length is over at once
    }
    SetPosition(_offset.x + k * logicV3PosStart.x, _offset.y + k * logicV3PosStart.y,
                logicV3PosStart.z);
}

void CompShape::SetShade(float brightness) {
    const gui::Color& c = _fillColor;
    auto channel = [brightness](float v) { return std::min(1.0f, v * brightness); };
    SetColor({channel(c.r), channel(c.g), channel(c.b), c.a});
}

float CompShape::Shiny(const Table::TableGameCfg& cfg, glm::vec2 start) {
    const glm::vec2 p = LocalToGlobal({0, 0});
    // A zero speed (an empty tuning record) lights every piece at once.
    const float delay = cfg.ShinySpeed > 0 ? glm::length(p - start) / cfg.ShinySpeed : 0.0f;
    _isShining = true;
    const unsigned token = _useToken;
    const float brightness = cfg.ShinyBrightness;
    const float time = cfg.ShinyTime;
    gui::Timers::CallLater(delay, [this, token, brightness, time] {
        if (_isShining && token == _useToken)
            Brighten(token, brightness, time);
    });
    return delay;
}

void CompShape::Brighten(unsigned token, float brightness, float time) {
    const gui::Color& c = _fillColor;
    // Blends towards white: a channel of 0.4 at brightness 0.5 becomes 0.7.
    SetColor({c.r + (1 - c.r) * brightness, c.g + (1 - c.g) * brightness,
              c.b + (1 - c.b) * brightness, 1.0f});
    gui::Timers::CallLater(time, [this, token] {
        if (token == _useToken)
            SetColor(_fillColor);
    });
}
