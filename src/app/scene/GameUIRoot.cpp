/*
 * Keeps a UI layer aligned with the scene camera. Create fixes its home offset, and FollowCamera
 * places it relative to that offset.
 */
#include "app/scene/GameUIRoot.h"

#include <memory>
#include <utility>

#include "gui/Root.h"

namespace {

constexpr float kUnitsPerSceneUnit = 100;

}  // namespace

GameUIRoot* GameUIRoot::Create(float cameraWidth) {
    auto layer = std::make_unique<GameUIRoot>();
    layer->SetName("GameUIRoot");
    layer->SetPosition(0, 0, 0);
    layer->SetSortingOrder(0);
    layer->SetVisible(false);
    auto& root = gui::Root::I();
    // Centres the camera's view in the root: a root 1000 wide and a camera 7.5 wide give (1000 -
    // 750) / 2 = 125.
    layer->_homeX = (root.width() - cameraWidth * kUnitsPerSceneUnit) * 0.5f;
    layer->SetXY(layer->_homeX, 0);
    return static_cast<GameUIRoot*>(root.AddChild(std::move(layer)));
}

gui::Component* GameUIRoot::AddComp(std::unique_ptr<gui::Component> comp) {
    if (!comp)
        return nullptr;
    auto* added = static_cast<gui::Component*>(AddChild(std::move(comp)));
    _childComps.push_back(added);
    return added;
}

void GameUIRoot::ClearComps() {
    // The list is emptied before the removals, so it never holds a destroyed component; reset
    // destroys what RemoveChild hands back.
    for (gui::Component* comp : std::exchange(_childComps, {})) RemoveChild(comp).reset();
}

// A camera at (1, 2) puts the layer at (_homeX - 100, 200).
void GameUIRoot::FollowCamera(glm::vec3 cameraPosition) {
    // The camera looks from -z: x grows right on both, y up in the scene and down in the UI.
    SetXY(_homeX - cameraPosition.x * kUnitsPerSceneUnit, cameraPosition.y * kUnitsPerSceneUnit);
}

void GameUIRoot::SetShowing(bool showing) {
    _showing = showing;
    SetVisible(showing);
}
