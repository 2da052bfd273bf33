// A parent owns its children: a child taken out is handed back as its owner and no longer drawn,
// a parent takes its children with it, and a window is held by its slot while hidden and by the
// stage while it shows, at the screen's size of the moment.
#include <SDL.h>

#include <memory>

#include "GuiEngine.h"
#include "gui/Component.h"
#include "gui/Shape.h"
#include "gui/Window.h"
#include "gui/WindowSlot.h"

namespace {

// Counts its own destruction.
template <class Base>
class Counted : public Base {
  public:
    explicit Counted(int& gone) : _gone(gone) {}
    ~Counted() override { ++_gone; }

  private:
    int& _gone;
};

class NodeTest : public guitest::GuiEngine {
  protected:
    void TearDown() override {
        GuiEngine::TearDown();
        // The stage went with the run; the window it showed came back to its slot.
        ASSERT_TRUE(_slot);
        EXPECT_EQ(_slot->parent(), nullptr);
        EXPECT_EQ(_windowsGone, 0);
        _slot.reset();
        EXPECT_EQ(_windowsGone, 1);
    }
    static SDL_Color PixelAt(glm::vec2 design) {
        SDL_RenderFlush(engine::Engine::I().renderer());
        const SDL_Surface* frame = engine::Engine::I().frameSurface();
        const glm::vec2 px = design * gui::Root::I().scaleX();
        const Uint32 value = static_cast<const Uint32*>(
            frame->pixels)[static_cast<int>(px.y) * (frame->pitch / 4) + static_cast<int>(px.x)];
        SDL_Color c;
        SDL_GetRGBA(value, frame->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    static std::unique_ptr<gui::Shape> RedSquare() {
        auto square = std::make_unique<gui::Shape>();
        square->SetSize(100, 100);
        square->DrawRect(0, {}, {1, 0, 0, 1});
        return square;
    }

    int _windowsGone = 0;
    gui::WindowSlot<gui::Window> _slot{std::make_unique<Counted<gui::Window>>(_windowsGone)};
};

TEST_F(NodeTest, AChildTakenOutComesBackAsItsOwnerAndIsNoLongerDrawn) {
    engine::Engine::I().SetRendering(true);
    auto* panel =
        static_cast<gui::Component*>(gui::Root::I().AddChild(std::make_unique<gui::Component>()));
    panel->SetSize(300, 300);
    auto* square = static_cast<gui::Shape*>(panel->AddChild(RedSquare()));
    Frames(1);
    EXPECT_EQ(PixelAt({50, 50}).r, 255);

    std::unique_ptr<gui::Shape> back = panel->RemoveChild(square);
    EXPECT_EQ(back.get(), square);
    EXPECT_EQ(square->parent(), nullptr);
    EXPECT_EQ(panel->numChildren(), 0);
    EXPECT_EQ(panel->RemoveChild(square), nullptr);  // no longer its child
    Frames(1);
    EXPECT_NE(PixelAt({50, 50}).r, 255);

    square->SetXY(400, 400);  // handed to another parent, drawn there
    gui::Root::I().AddChild(std::move(back));
    Frames(1);
    EXPECT_EQ(PixelAt({450, 450}).r, 255);
    EXPECT_NE(PixelAt({50, 50}).r, 255);
}

TEST_F(NodeTest, AParentTakesItsChildrenWithItButNotOneTakenOut) {
    int gone = 0;
    auto parent = std::make_unique<gui::Node>();
    gui::Node* kept = nullptr;
    for (int i = 0; i < 3; ++i) kept = parent->AddChild(std::make_unique<Counted<gui::Node>>(gone));
    std::unique_ptr<gui::Node> taken = kept->RemoveFromParent();
    parent.reset();
    EXPECT_EQ(gone, 2);
    taken.reset();
    EXPECT_EQ(gone, 3);
}

TEST_F(NodeTest, AWindowIsHeldByItsSlotWhileHiddenAndByTheStageWhileShown) {
    gui::Window* window = _slot.get();
    EXPECT_EQ(window->parent(), nullptr);
    window->Show();
    EXPECT_EQ(window->parent(), &gui::Root::I());
    EXPECT_EQ(_slot.get(), window);

    // A slot moved while its window shows is where the window comes back to.
    gui::WindowSlot<gui::Window> moved = std::move(_slot);
    EXPECT_FALSE(_slot);
    moved->HideImmediately();
    EXPECT_EQ(window->parent(), nullptr);
    EXPECT_EQ(_windowsGone, 0);

    // Emptying the slot while the window shows takes it off the stage and destroys it.
    moved->Show();
    moved.reset();
    EXPECT_EQ(_windowsGone, 1);
    EXPECT_TRUE(gui::Root::I().windows().empty());

    _windowsGone = 0;  // the fixture's own window: shown as the run ends
    _slot.reset(std::make_unique<Counted<gui::Window>>(_windowsGone));
    _slot->Show();
}

// A window hidden while the screen changed size shows at the new size: its full-screen parts
// cover the screen, however tall.
TEST_F(NodeTest, AWindowShownAfterTheScreenChangedSizeCoversIt) {
    auto shade = std::make_unique<gui::Shape>();
    shade->MakeFullScreen();
    gui::Node* fill = _slot->AddChild(std::move(shade));
    _slot->Show();
    _slot->HideImmediately();
    const int w = engine::Engine::I().config().width, h = engine::Engine::I().config().height;
    gui::Root::I().SetScreenSize(w, h * 3 / 2);
    _slot->Show();
    EXPECT_EQ(fill->width(), gui::Root::I().width());
    EXPECT_EQ(fill->height(), gui::Root::I().height());
    EXPECT_GT(fill->height(), 1334);
    gui::Root::I().SetScreenSize(w, h);
}

}  // namespace
