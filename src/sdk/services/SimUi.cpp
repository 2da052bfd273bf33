/*
 * Builds the text, shapes and buttons of the simulators' screens and keeps a finished tree on the
 * right layer. The Make functions return unattached nodes that the caller owns until it adds them
 * to a parent.
 */
#include "sdk/services/SimUi.h"

#include "gui/Button.h"
#include "gui/Root.h"
#include "gui/Shape.h"
#include "gui/Text.h"

namespace services::simui {

namespace {

// The layer is set node by node, so the whole subtree has to be walked.
void SetLayerTree(gui::Node* node, const std::string& layer) {
    node->SetLayer(layer);
    for (gui::Node* child : node->children()) SetLayerTree(child, layer);
}

}  // namespace

std::unique_ptr<gui::Text> MakeText(const std::string& name, const std::string& text, float w,
                                    float h, float size, gui::Color color) {
    auto t = std::make_unique<gui::Text>();
    t->SetName(name);
    t->SetSize(w, h);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetAlign(gui::AlignH::Center);
    t->SetVerticalAlign(gui::AlignV::Middle);
    t->SetTouchable(false);
    t->SetText(text);
    return t;
}

std::unique_ptr<gui::Shape> MakeRect(float x, float y, float w, float h, gui::Color fill,
                                     float radius) {
    auto s = std::make_unique<gui::Shape>();
    s->SetXY(x, y);
    s->SetSize(w, h);
    s->DrawRect(0, {}, fill, radius);
    s->SetTouchable(false);
    return s;
}

std::unique_ptr<gui::Shape> MakeEllipse(float x, float y, float w, float h, gui::Color fill) {
    auto s = std::make_unique<gui::Shape>();
    s->SetXY(x, y);
    s->SetSize(w, h);
    s->DrawEllipse(0, {}, fill);
    s->SetTouchable(false);
    return s;
}

std::unique_ptr<gui::Button> MakeButton(const std::string& name, const std::string& title, float w,
                                        float h, gui::Color color) {
    auto button = std::make_unique<gui::Button>();
    button->SetName(name);
    button->SetSize(w, h);
    // A radius of half the height rounds the ends fully. The title is inset by a quarter of the
    // height on each side: a 200 by 40 button has radius 20 and a title 180 wide starting at x 10.
    button->AddChild(MakeRect(0, 0, w, h, color, h / 2));
    auto label = MakeText("title", title, w - h / 2, h, h * 0.42f, {1, 1, 1, 1});
    label->SetXY(h / 4, 0);
    label->SetSingleLine(true);
    label->SetAutoSize(gui::AutoSize::Shrink);
    button->AddChild(std::move(label));
    button->SetSoundEnabled(false);
    return button;
}

void FollowTopLayer(gui::Node* node) {
    const std::string& layer =
        gui::Root::I().LayerEnabled(gui::kLayerUIPop) ? gui::kLayerUIPop : gui::kLayerUI;
    // Only the top node is compared, which makes repeated calls cheap. A child added later keeps
    // its own layer until the next switch.
    if (node->layer() != layer)
        SetLayerTree(node, layer);
}

}  // namespace services::simui
