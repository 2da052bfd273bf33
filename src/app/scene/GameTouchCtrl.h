#pragma once
// Touch control of the scene layer. While the scene is shown and takes touches, one finger's
// drag moves the view with the finger (the camera the other way), in scene units (100 UI units
// each); the length of the last move is kept. The scene takes no touches in this game (its state
// stays NONE), so this runs only where a scene is shown.
//
//   touch.Update([](glm::vec3 cameraDelta) { ... });   // each frame while the scene is shown
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class GameTouchCtrl {
  public:
    using Mover = std::function<void(glm::vec3 cameraDelta)>;

    // Camera height in UI units over the design height.
    float cameraScale() const { return _cameraScale; }
    void SetCameraScale(float scale) { _cameraScale = scale; }

    bool touchAble() const { return _touchAble; }
    // Off: touches are ignored and a drag in progress is forgotten.
    void SetTouchAble(bool able);
    // Forgets the drag in progress and the last move.
    void Reset();
    // Length of the last move of the scene, in scene units.
    float lastMoveDistance() const { return _lastMoveDistance; }
    void SetLastMoveDistance(float distance) { _lastMoveDistance = distance; }

    // Reads this frame's touches; a drag step becomes a camera move handed to `move`.
    void Update(const Mover& move);

  private:
    float _cameraScale = 1;
    bool _touchAble = true;
    bool _dragging = false;
    glm::vec2 _lastPos{0, 0};
    float _lastMoveDistance = 0;
};
