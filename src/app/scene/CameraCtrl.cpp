/*
 * Turns a width in UI units into an orthographic view size, and reports camera moves to one
 * optional handler. Both kinds of move end in Move, so the handler hears of a return home as well.
 */
#include "app/scene/CameraCtrl.h"

#include "core/QLog.h"
#include "engine/Screen.h"
#include "tables/GameCfg.h"

namespace {

// The single-precision value nearest the design ratio 750 : 1334.
constexpr float kDesignRatio = 0.5622189f;
constexpr float kUnitsPerSceneUnit = 100;

constexpr glm::vec3 kHome{0, 0, -100};

}  // namespace

CameraCtrl::CameraCtrl() {
    _camera.position = kHome;
}

void CameraCtrl::Move(glm::vec3 delta) {
    if (delta == glm::vec3(0, 0, 0))
        return;
    _camera.position += delta;
    if (_moved)
        _moved(_camera);
}

void CameraCtrl::MoveHome() {
    // The difference to home goes through Move, so a camera already home triggers no call to the
    // handler.
    Move(kHome - _camera.position);
}

void CameraCtrl::SetCameraWidth(float w) {
    const float width = w / kUnitsPerSceneUnit;
    if (width == _width)
        return;
    const float ratio =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    _width = width;
    _height = _width / ratio;
    // Wider screens ignore w and take the design size: 1080 x 1920 gives 0.5625 and a half height
    // of 6.67. On 1080 x 2340, 7.5 / 0.4615 gives a height of 16.25 and a half height of 8.125.
    if (ratio > kDesignRatio) {
        _height = Table::GameCfg::SCREEN_HEIGHT / kUnitsPerSceneUnit;
        _width = Table::GameCfg::SCREEN_WIDTH / kUnitsPerSceneUnit;
        _camera.orthographicSize = Table::GameCfg::SCREEN_HEIGHT * 0.5f / kUnitsPerSceneUnit;
    } else {
        _camera.orthographicSize = _height * 0.5f;
    }
    QCore::QLog::Log("camera size in unit={0},{1}", _width, _height);
}
