#pragma once
// The main camera's set-up for the scene layer: an orthographic camera looking at the origin
// from (0, 0, -100), sized so that the design screen (750 x 1334 UI units, 100 UI units per
// scene unit) fits the screen: on screens at least as wide as the design ratio it shows the
// design height, on taller screens the design width.
//
//   CameraCtrl ctrl;                       // places the camera
//   ctrl.SetCameraWidth(Table::GameCfg::SCREEN_WIDTH);
//   ctrl.camera().orthographicSize;        // 6.67 on 1080 x 1920, 8.125 on 1080 x 2340
//   ctrl.SetMovedHandler([](const SceneCamera& c) { ... });   // told after every move
//   ctrl.Move({1, 0, 0});                  // one scene unit to the right
#include <functional>
#include <glm/vec3.hpp>
#include <utility>

// The scene's main camera as the game sets it up (the engine draws only the UI).
struct SceneCamera {
    glm::vec3 position{0, 0, 0};
    float orthographicSize = 5;  // half the view height, scene units
};

class CameraCtrl {
  public:
    // Settings of a camera shake (no code of the game starts one).
    static constexpr float ShakingScaleRate = 0.1f;
    static constexpr float ShakingReduction = 1.1f;
    static constexpr float ShakingShakeSet = 0.2f;

    CameraCtrl();

    // Told each time the camera moves, with the camera after the move.
    using MovedHandler = std::function<void(const SceneCamera&)>;

    // w in UI units; nothing when the camera already has that width.
    void SetCameraWidth(float w);
    void SetMovedHandler(MovedHandler handler) { _moved = std::move(handler); }
    // Moves the camera by `delta` scene units (nothing for a zero move).
    void Move(glm::vec3 delta);
    // Back to where the camera was placed, (0, 0, -100).
    void MoveHome();

    float width() const { return _width; }    // scene units
    float height() const { return _height; }  // scene units
    const SceneCamera& camera() const { return _camera; }

  private:
    float _width = 0;
    float _height = 0;
    SceneCamera _camera;
    MovedHandler _moved;
};
