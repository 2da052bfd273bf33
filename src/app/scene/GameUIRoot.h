#pragma once
// The hidden UI layer for scene-bound UI: a component "GameUIRoot" on the toolkit's root,
// centred over the camera's view. This game binds no UI to the scene, so it stays hidden
// and empty.
#include "gui/Component.h"

class GameUIRoot : public gui::Component {
  public:
    // Makes the layer, adds it to the toolkit's root (which owns it) and places it over a
    // camera `cameraWidth` scene units wide.
    static GameUIRoot* Create(float cameraWidth);

    bool showing() const { return _showing; }
    float compScale() const { return _compScale; }
    int layerNum = 0;

  private:
    float _compScale = 1;
    bool _showing = false;
};
