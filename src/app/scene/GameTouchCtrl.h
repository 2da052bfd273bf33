#pragma once
// Touch control of the scene layer: how many screen units one scene unit of the camera spans
// (camera height in UI units / design height). The scene takes no touches in this game.
class GameTouchCtrl {
  public:
    float cameraScale() const { return _cameraScale; }
    void SetCameraScale(float scale) { _cameraScale = scale; }

  private:
    float _cameraScale = 1;
};
