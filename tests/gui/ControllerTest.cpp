// Controller pages drive the properties of the children tied to them, and come back to the
// built values on pages that do not name a property.
#include "GuiEngine.h"
#include "gui/Root.h"
#include "gui/Shape.h"

namespace {

class ControllerTest : public guitest::GuiEngine {};

TEST_F(ControllerTest, PagesDriveChildrenAndListenersRunAfter) {
    Fixture("other");
    Fixture("sample");
    std::unique_ptr<gui::Component> panel = gui::Package::CreateComponent("sample", "Panel");
    gui::Controller* state = panel->GetController("state");
    gui::Node* label = panel->GetChild("label");
    gui::Node* bg = panel->GetChild("bg");
    std::vector<std::string> seen;
    state->onChanged.Add(
        [&](gui::Controller* c) { seen.push_back(c->selectedPage() + ":" + label->text()); });

    state->SetSelectedPage("busy");
    EXPECT_EQ(label->text(), "Working");
    EXPECT_FLOAT_EQ(label->alpha(), 0.5f);
    EXPECT_TRUE(label->visible());
    state->SetSelectedIndex(2);
    EXPECT_EQ(label->text(), "Done");
    EXPECT_FALSE(label->visible());
    EXPECT_FLOAT_EQ(label->alpha(), 1.0f);  // "done" does not name alpha: back to the built value
    EXPECT_EQ(bg->color(), (gui::Color{0, 1, 0, 1}));
    state->SetSelectedIndex(0);
    EXPECT_EQ(label->text(), "Ready");
    EXPECT_TRUE(label->visible());
    EXPECT_EQ(bg->color(), (gui::Color{1, 1, 1, 1}));
    state->SetSelectedIndex(7);   // out of range: ignored
    state->SetSelectedPage("x");  // unknown: ignored
    EXPECT_EQ(state->selectedIndex(), 0);
    EXPECT_EQ(seen, (std::vector<std::string>{"busy:Working", "done:Done", "idle:Ready"}));
}

// A "display" gear decides on its own whether the child shows: on a page that hides it, code
// that makes the child visible does not bring it back to the screen or to touches.
TEST_F(ControllerTest, ADisplayGearHidesTheChildWhateverItsVisibleFlag) {
    gui::Package::AddPackageFromText(R"({"name": "displaygear", "components": {"Panel": {
        "size": [100, 100],
        "controllers": [{"name": "lock", "pages": ["locked", "open"], "selected": 0}],
        "children": [{"type": "shape", "name": "badge", "size": [100, 100], "fill": "#ff0000",
                      "gears": {"lock": {"open": {"display": false}}}}]}}})",
                                     "kite/displaygear");
    auto* panel = static_cast<gui::Component*>(
        gui::Root::I().AddChild(gui::Package::CreateComponent("displaygear", "Panel")));
    gui::Node* badge = panel->GetChild("badge");
    const glm::vec2 inside = panel->LocalToGlobal({50, 50});
    EXPECT_EQ(gui::Root::I().HitTest(inside), badge);
    panel->GetController("lock")->SetSelectedPage("open");
    badge->SetVisible(true);
    EXPECT_TRUE(badge->visible());
    EXPECT_FALSE(badge->displayed());
    EXPECT_NE(gui::Root::I().HitTest(inside), badge);
    panel->GetController("lock")->SetSelectedPage("locked");
    EXPECT_EQ(gui::Root::I().HitTest(inside), badge);
    panel->RemoveFromParent().reset();
}

}  // namespace
