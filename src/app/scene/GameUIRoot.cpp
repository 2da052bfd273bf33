#include "app/scene/GameUIRoot.h"

#include <memory>

#include "engine/Screen.h"
#include "gui/Root.h"

GameUIRoot* GameUIRoot::Create(float cameraWidth) {
    auto layer = std::make_unique<GameUIRoot>();
    layer->SetName("GameUIRoot");
    layer->SetPosition(0, 0, 0);
    layer->SetSortingOrder(0);
    layer->SetVisible(false);
    auto& root = gui::Root::I();
    const float screenUnits = static_cast<float>(engine::Screen::width()) / root.scaleX();
    layer->SetXY((screenUnits - cameraWidth * 100) * 0.5f, 0);
    return static_cast<GameUIRoot*>(root.AddChild(std::move(layer)));
}
