#pragma once
// The hidden UI layer for scene-bound UI: a component "GameUIRoot" on the toolkit's root,
// centred over the camera's view and kept over the scene when the camera moves. Scene-bound
// components are added to it (`_childComps`); this game binds none, so it stays hidden and
// empty.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "gui/Component.h"

class GameUIRoot : public gui::Component {
  public:
    // Makes the layer, adds it to the toolkit's root (which owns it) and places it over a
    // camera `cameraWidth` scene units wide.
    static GameUIRoot* Create(float cameraWidth);

    // Adds a scene-bound component (the layer owns it); returns it.
    gui::Component* AddComp(std::unique_ptr<gui::Component> comp);
    // Removes and destroys every scene-bound component.
    void ClearComps();
    const std::vector<gui::Component*>& childComps() const { return _childComps; }
    // Keeps the layer over the scene for a camera at `cameraPosition` (scene units).
    void FollowCamera(glm::vec3 cameraPosition);
    void SetShowing(bool showing);

    bool showing() const { return _showing; }
    float compScale() const { return _compScale; }
    int layerNum = 0;

  private:
    float _compScale = 1;
    std::vector<gui::Component*> _childComps;
    bool _showing = false;
    float _homeX = 0;  // where the layer stands for the camera at home
};
