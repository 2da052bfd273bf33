/*
 * Moves effect nodes between two lists of raw pointers, one for free and one for playing nodes,
 * while the component owns them as its children. Update first takes back the finished nodes, so
 * that touches beginning in the same frame can reuse them, and then starts the new effects.
 */
#include "ui/UITouchTop.h"

#include <memory>

#include "engine/Due.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "gui/Root.h"

namespace {

void SetLayerDeep(gui::Node* node, const std::string& layer) {
    node->SetLayer(layer);
    for (gui::Node* child : node->children()) SetLayerDeep(child, layer);
}

}  // namespace

UITouchTop* UITouchTop::Create() {
    return static_cast<UITouchTop*>(gui::Root::I().AddChild(std::make_unique<UITouchTop>()));
}

UITouchTop::UITouchTop() {
    SetName("TouchLayer");
    SetPosition(0.0f, 0.0f, 0.0f);
    SetSortingOrder(SORTING_ORDER);
    SetTouchable(false);
}

void UITouchTop::Update() {
    // Runs from the back because erasing an entry shifts only those behind it, which have been
    // visited already.
    for (size_t i = _usingNodes.size(); i-- > 0;) {
        if (_usingNodes[i]->IsPlaying())
            continue;
        _freeNodes.push_back(_usingNodes[i]);
        _usingNodes.erase(_usingNodes.begin() + static_cast<std::ptrdiff_t>(i));
    }
    for (const engine::Touch& touch : engine::Input::touches())
        if (touch.phase == engine::TouchPhase::Began)
            ShowClickAnimation(touch.position.x, touch.position.y);
    if (!_usingNodes.empty())
        engine::Due::NextFrame();  // to free the effects that have played
}

void UITouchTop::ShowClickAnimation(float x, float y) {
    ClickSkeletalNode* node = nullptr;
    if (!_freeNodes.empty()) {
        node = _freeNodes.back();
        _freeNodes.pop_back();
    } else {
        node = static_cast<ClickSkeletalNode*>(AddChild(std::make_unique<ClickSkeletalNode>()));
    }
    // Done for reused nodes too, since the pop-up layer may have been switched on or off since
    // their last effect.
    RefreshUILayer(node);
    _usingNodes.push_back(node);
    // Screen y counts upward, the UI's downward.
    const glm::vec2 at =
        gui::Root::I().GlobalToLocal({x, static_cast<float>(engine::Screen::height()) - y});
    node->Play({at.x, at.y, 0.0f});
}

void UITouchTop::RefreshUILayer(gui::Node* node) {
    const bool pop = gui::Root::I().LayerEnabled(gui::kLayerUIPop);
    SetLayerDeep(node, pop ? gui::kLayerUIPop : gui::kLayerUI);
}
