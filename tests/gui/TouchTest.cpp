// Hit testing and touch dispatch through the real frame loop: rotated and scaled parents,
// touch-through nodes, clicks that survive a small drag, modal windows, the stage centred in a
// wide window.
#include "GuiEngine.h"
#include "gui/Button.h"
#include "gui/Shape.h"
#include "gui/Window.h"
#include "gui/WindowSlot.h"

namespace {

class TouchTest : public guitest::GuiEngine {};

std::unique_ptr<gui::Shape> Box(const std::string& name, float w, float h) {
    auto s = std::make_unique<gui::Shape>();
    s->SetName(name);
    s->SetSize(w, h);
    s->DrawRect(0, {}, {1, 0, 0, 1});
    return s;
}

TEST_F(TouchTest, HitsThroughRotatedAndScaledParents) {
    gui::Root& root = gui::Root::I();
    auto parent = std::make_unique<gui::Component>();
    parent->SetOpaque(false);
    parent->SetSize(200, 100);
    parent->SetPivot(0.5f, 0.5f, true);
    parent->SetXY(375, 600);
    parent->SetRotation(90);  // the 200 x 100 box now stands upright, centred on (375, 600)
    parent->SetScale(2, 1);   // before turning: twice as wide
    gui::Node* child = parent->AddChild(Box("child", 50, 100));  // the left quarter of the box
    gui::Node* p = root.AddChild(std::move(parent));
    // Local x 0..50 of the parent, scaled by 2 and turned clockwise by 90 degrees, covers
    // design y from 600 - 200 to 600 - 100 (above the centre), x from 325 to 425.
    struct Probe {
        glm::vec2 at;
        gui::Node* expected;
    };
    const Probe probes[] = {
        {{375, 450}, child}, {{330, 410}, child}, {{375, 550}, &root},
        {{375, 750}, &root}, {{300, 450}, &root},
    };
    for (const Probe& probe : probes) {
        const glm::vec2 px = probe.at * root.scaleX();
        EXPECT_EQ(root.HitTest(px), probe.expected) << probe.at.x << "," << probe.at.y;
    }
    const glm::vec2 g = child->LocalToGlobal({25, 50}) / root.scaleX();
    EXPECT_NEAR(g.x, 375, 0.01);
    EXPECT_NEAR(g.y, 450, 0.01);
    const glm::vec2 back = child->GlobalToLocal(g * root.scaleX());
    EXPECT_NEAR(back.x, 25, 0.01);
    EXPECT_NEAR(back.y, 50, 0.01);
    child->SetTouchable(false);  // touch-through: the node and its subtree pass touches on
    EXPECT_EQ(root.HitTest(glm::vec2{375, 450} * root.scaleX()), &root);
    p->RemoveFromParent().reset();
}

TEST_F(TouchTest, ClicksSurviveSmallDragsAndBubbleUp) {
    auto button = std::make_unique<gui::Button>();
    button->SetSize(200, 100);
    button->SetXY(100, 100);
    button->AddChild(Box("bg", 200, 100));
    int clicks = 0, parentClicks = 0, sounds = 0;
    button->AddClickListener([&] { ++clicks; });
    gui::Button::SetClickSoundPlayer([&](const std::string& clip, float volume) {
        EXPECT_EQ(clip, "music/button_click");
        EXPECT_FLOAT_EQ(volume, 0.5f);
        ++sounds;
    });
    gui::Button::SetGlobalClickSound("music/button_click");
    gui::Button::SetGlobalClickVolume(0.5f);
    auto holder = std::make_unique<gui::Component>();
    holder->SetSize(750, 1334);
    holder->onClick.Add([&](gui::TouchEvent&) { ++parentClicks; });
    gui::Node* b = holder->AddChild(std::move(button));
    gui::Node* h = gui::Root::I().AddChild(std::move(holder));

    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    Drag({150, 150}, {160, 150}, 3);  // within the click tolerance
    EXPECT_EQ(clicks, 2);
    Drag({150, 150}, {150, 190}, 3);  // too far: no click
    Drag({150, 150}, {600, 600}, 3);  // released outside: no click
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(parentClicks, 2);
    EXPECT_EQ(sounds, 2);
    Touch(engine::TouchPhase::Began, {150, 150});
    EXPECT_TRUE(static_cast<gui::Button*>(b)->pressed());
    Touch(engine::TouchPhase::Ended, {150, 150});
    EXPECT_FALSE(static_cast<gui::Button*>(b)->pressed());
    gui::Button::SetClickSoundPlayer(nullptr);
    h->RemoveFromParent().reset();
}

TEST_F(TouchTest, ModalWindowsTakeTouchesThatMissThem) {
    auto under = std::make_unique<gui::Component>();
    under->SetSize(750, 1334);
    int underTouches = 0;
    under->onTouchBegin.Add([&](gui::TouchEvent&) { ++underTouches; });
    gui::Node* u = gui::Root::I().AddChild(std::move(under));
    gui::WindowSlot<gui::Window> slot(std::make_unique<gui::Window>());
    gui::Window& dialog = *slot.get();
    auto pane = std::make_unique<gui::Component>();
    pane->SetSize(300, 200);
    dialog.SetContentPane(std::move(pane));
    dialog.Center();
    dialog.Show();
    Tap({50, 50});
    EXPECT_EQ(underTouches, 1);  // a window that is not modal lets touches beside it through
    dialog.SetModal(true);
    Tap({50, 50});
    EXPECT_EQ(underTouches, 1);
    dialog.Hide();
    EXPECT_FALSE(dialog.isShowing());
    Tap({50, 50});
    EXPECT_EQ(underTouches, 2);
    u->RemoveFromParent().reset();
}

// A window wider than the design keeps the stage at its width, centred between bars; a taller
// one gives it the whole height.
TEST_F(TouchTest, AWideWindowCentresTheStageAndATallOneGrowsIt) {
    gui::Root& root = gui::Root::I();
    gui::Node* corner = root.AddChild(Box("corner", 20, 20));
    root.SetScreenSize(1920, 1080);
    const float s = 1080 / gui::Root::kDesignHeight;
    EXPECT_FLOAT_EQ(root.scaleX(), s);
    EXPECT_FLOAT_EQ(root.width(), gui::Root::kDesignWidth);
    EXPECT_FLOAT_EQ(root.height(), gui::Root::kDesignHeight);
    const float bar = std::floor((1920 - gui::Root::kDesignWidth * s) / 2);
    EXPECT_FLOAT_EQ(root.x(), bar);
    EXPECT_EQ(root.HitTest({bar + 10 * s, 10 * s}), corner);
    EXPECT_EQ(root.HitTest({10 * s, 10 * s}), &root);  // on the bar
    EXPECT_EQ(corner->LocalToGlobal({0, 0}), glm::vec2(bar, 0));

    root.SetScreenSize(750, 1600);
    EXPECT_FLOAT_EQ(root.x(), 0);
    EXPECT_FLOAT_EQ(root.width(), 750);
    EXPECT_FLOAT_EQ(root.height(), 1600);
    root.SetScreenSize(750, 1334);
}

}  // namespace
