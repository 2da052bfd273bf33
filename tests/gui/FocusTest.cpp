// Keyboard and pad focus: which items a window offers and in what order, the window on top
// taking the keys, Tab and the arrows moving the ring, Enter pressing like a tap, the ring
// hiding at a mouse move.
#include <SDL.h>

#include "GuiEngine.h"
#include "engine/Gamepads.h"
#include "gui/Button.h"
#include "gui/Focus.h"
#include "gui/List.h"
#include "gui/Window.h"
#include "gui/WindowSlot.h"

namespace {

class FocusTest : public guitest::GuiEngine {
  protected:
    void SetUp() override {
        GuiEngine::SetUp();
        Fixture("sample");
        screen = MakeWindow();
        left = AddButton(screen, "left", {50, 50});
        right = AddButton(screen, "right", {600, 40});  // a little higher: still the same row
        auto owned = std::make_unique<gui::List>();
        owned->SetSize(300, 100);  // two rows in view, three more below
        owned->SetXY(100, 200);
        owned->defaultItem = "ui://sample/Row";
        list = static_cast<gui::List*>(screen->AddChild(std::move(owned)));
        list->SetNumItems(5);
        bottom = AddButton(screen, "bottom", {100, 1000});
        AddButton(screen, "hidden", {300, 1000})->SetVisible(false);
        AddButton(screen, "grey", {400, 1000})->SetGrayed(true);
        AddButton(screen, "untouchable", {500, 1000})->SetTouchable(false);
        AddButton(screen, "offscreen", {2000, 1000});
        screen->Show();
        Frames(1);
    }
    void TearDown() override {
        for (auto& w : windows) w->HideImmediately();
        windows.clear();  // before the stage goes with the run
        GuiEngine::TearDown();
    }
    gui::Window* MakeWindow() {
        windows.emplace_back(std::make_unique<gui::Window>());
        windows.back()->SetSize(750, 1334);
        return windows.back().get();
    }
    static gui::Button* AddButton(gui::Node* parent, const std::string& name, glm::vec2 at) {
        auto b = std::make_unique<gui::Button>();
        b->SetName(name);
        b->SetSize(120, 60);
        b->SetXY(at.x, at.y);
        return static_cast<gui::Button*>(parent->AddChild(std::move(b)));
    }
    static void Key(int key, int mods = engine::KeyModNone) {
        engine::Input::InjectKey(key, mods);
        Frames(1);
        engine::Input::InjectKeyUp(key);
        Frames(1);
    }
    static gui::Focus& focus() { return gui::Root::I().focus(); }

    std::vector<gui::WindowSlot<gui::Window>> windows;
    gui::Window* screen = nullptr;
    gui::Button *left = nullptr, *right = nullptr, *bottom = nullptr;
    gui::List* list = nullptr;
};

TEST_F(FocusTest, ItemsAreWhatATapCouldPressInReadingOrder) {
    const std::vector<gui::Node*> items = gui::Focus::Items(screen);
    std::vector<gui::Node*> expected{left, right};
    for (int i = 0; i < 5; ++i) expected.push_back(list->GetChildAt(i));  // scrolled into view
    expected.push_back(bottom);
    EXPECT_EQ(items, expected);
    EXPECT_EQ(gui::Focus::Scope(gui::Root::I()), screen);

    // A dialog on top takes the keys; its closing gives them back.
    gui::Window* dialog = MakeWindow();
    gui::Button* ok = AddButton(dialog, "ok", {300, 600});
    dialog->SetSortingOrder(10);
    dialog->Show();
    Frames(1);
    EXPECT_EQ(gui::Focus::Scope(gui::Root::I()), dialog);
    EXPECT_EQ(gui::Focus::Items(dialog), std::vector<gui::Node*>{ok});
}

TEST_F(FocusTest, TabAndTheArrowsMoveTheRingWhichAMouseMoveHides) {
    EXPECT_FALSE(focus().ringShown());
    Key(SDLK_TAB);  // the first key only shows the ring
    EXPECT_TRUE(focus().ringShown());
    EXPECT_EQ(focus().focused(), left);
    Key(SDLK_TAB);
    EXPECT_EQ(focus().focused(), right);
    Key(SDLK_TAB, engine::KeyModShift);
    Key(SDLK_TAB, engine::KeyModShift);  // wraps to the end
    EXPECT_EQ(focus().focused(), bottom);
    Key(SDLK_TAB);
    Key(SDLK_DOWN);  // the nearest item below: the list's first row
    EXPECT_EQ(focus().focused(), list->GetChildAt(0));
    for (int i = 0; i < 3; ++i) Key(SDLK_DOWN);
    EXPECT_EQ(focus().focused(), list->GetChildAt(3));
    Frames(30);
    EXPECT_GT(list->scrollPos(), 0);  // scrolled to show it
    Key(SDLK_LEFT);                   // nothing that way: it stays
    EXPECT_EQ(focus().focused(), list->GetChildAt(3));

    engine::Input::DevicePointerMoved();
    Frames(1);
    EXPECT_FALSE(focus().ringShown());
    Key(SDLK_TAB);  // shows it again where it was
    EXPECT_EQ(focus().focused(), list->GetChildAt(3));
}

TEST_F(FocusTest, EnterPressesTheFocusedItemAsATapWould) {
    std::vector<gui::Node*> clicked;
    list->onClickItem.Add([&](gui::Node* item) { clicked.push_back(item); });
    Key(SDLK_TAB);
    Key(SDLK_DOWN);
    Key(SDLK_DOWN);
    auto* row = static_cast<gui::Button*>(list->GetChildAt(1));
    engine::Input::InjectKey(SDLK_RETURN);
    Frames(1);
    EXPECT_TRUE(row->pressed());  // held down like a finger
    EXPECT_TRUE(clicked.empty());
    engine::Input::InjectKeyUp(SDLK_RETURN);
    Frames(1);
    EXPECT_FALSE(row->pressed());
    EXPECT_EQ(clicked, std::vector<gui::Node*>{row});
    EXPECT_EQ(list->selectedIndex(), 1);

    int lefts = 0;
    left->AddClickListener([&] { ++lefts; });
    Key(SDLK_TAB, engine::KeyModShift);
    Key(SDLK_TAB, engine::KeyModShift);
    Key(SDLK_TAB, engine::KeyModShift);
    EXPECT_EQ(focus().focused(), left);
    Key(SDLK_RETURN, engine::KeyModAlt);  // Alt+Enter is the window's, not a press
    EXPECT_EQ(lefts, 0);
    Key(SDLK_SPACE);
    EXPECT_EQ(lefts, 1);
    engine::Gamepads::PostButton(engine::PadButton::A, true);
    Frames(1);
    engine::Gamepads::PostButton(engine::PadButton::A, false);
    Frames(1);
    EXPECT_EQ(lefts, 2);
}

// A held key repeats its move; a window's focus starts on its list's chosen item.
TEST_F(FocusTest, HeldKeysRepeatAndTheFocusStartsOnTheChosenItem) {
    list->SetSelectedIndex(2);
    Key(SDLK_TAB);
    EXPECT_EQ(focus().focused(), list->GetChildAt(2));
    engine::Input::InjectKey(SDLK_DOWN);
    Frames(1);
    EXPECT_EQ(focus().focused(), list->GetChildAt(3));
    engine::Input::DeviceKeyRepeat(SDLK_DOWN, engine::KeyModNone);
    Frames(1);
    EXPECT_EQ(focus().focused(), list->GetChildAt(4));
    engine::Input::InjectKeyUp(SDLK_DOWN);
    engine::Input::DeviceKeyRepeat(SDLK_DOWN, engine::KeyModNone);  // after the release: none
    Frames(1);
    EXPECT_EQ(focus().focused(), list->GetChildAt(4));
}

// A game view keeps the arrow keys; Tab and the D-pad still move the focus.
TEST_F(FocusTest, AWindowThatTakesTheArrowKeysKeepsThem) {
    screen->SetTakesArrowKeys(true);
    Key(SDLK_TAB);
    Key(SDLK_DOWN);
    EXPECT_EQ(focus().focused(), left);
    engine::Gamepads::PostButton(engine::PadButton::DPadDown, true);
    Frames(1);
    engine::Gamepads::PostButton(engine::PadButton::DPadDown, false);
    Frames(1);
    EXPECT_EQ(focus().focused(), list->GetChildAt(0));
}

}  // namespace
