// Lists: items reused from the pool, item clicks with the clicked item, selection, grid layout,
// drag scrolling that clicks nothing, wheel scrolling within the ends, items fading at the edges,
// the news of each new scroll position; a list laid out late in a frame is drawn as laid out.
#include "GuiEngine.h"
#include "gui/Button.h"
#include "gui/List.h"
#include "gui/Shape.h"

namespace {

class ListTest : public guitest::GuiEngine {
  protected:
    gui::List* MakeList() {
        Fixture("other");
        Fixture("sample");
        auto list = std::make_unique<gui::List>();
        list->SetSize(300, 400);
        list->SetXY(100, 100);
        list->defaultItem = "ui://sample/Row";
        list->itemRenderer = [this](int index, gui::Node* item) {
            item->SetText("row " + std::to_string(index));
            rendered.push_back(item);
        };
        return static_cast<gui::List*>(gui::Root::I().AddChild(std::move(list)));
    }
    std::vector<gui::Node*> rendered;
};

TEST_F(ListTest, ReusesItemsFromThePool) {
    gui::List* list = MakeList();
    list->SetNumItems(5);
    const std::vector<gui::Node*> first(list->children().begin(), list->children().end());
    list->SetNumItems(2);
    EXPECT_EQ(list->poolSize(), 3);
    rendered.clear();
    list->SetNumItems(6);
    EXPECT_EQ(list->poolSize(), 0);
    ASSERT_EQ(rendered.size(), 6u);
    std::set<gui::Node*> reused(first.begin(), first.end());
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(reused.count(list->GetChildAt(i))) << i;
    EXPECT_FALSE(reused.count(list->GetChildAt(5)));
    EXPECT_EQ(list->GetChildAt(3)->text(), "row 3");
    EXPECT_FLOAT_EQ(list->GetChildAt(3)->y(), 150);  // one column of 50-unit rows
    list->RemoveFromParent().reset();
}

TEST_F(ListTest, ItemsCutByTheEdgeFadeOverTheFadeDistance) {
    gui::List* list = MakeList();
    list->SetNumItems(20);  // rows of 50 in a 400-unit view
    list->SetScrollPos(25);
    list->RefreshLayout();
    auto alpha = [&](int i) { return list->ChildAlpha(*list->GetChildAt(i)); };
    EXPECT_FLOAT_EQ(alpha(0), 1.0f);  // no fade asked: cut hard
    list->SetFade(40);
    EXPECT_FLOAT_EQ(alpha(0), 1.0f - 25.0f / 40);  // 25 units past the top edge
    EXPECT_FLOAT_EQ(alpha(4), 1.0f);
    EXPECT_FLOAT_EQ(alpha(8), 1.0f - 25.0f / 40);  // 25 past the bottom edge
    EXPECT_FLOAT_EQ(alpha(9), 0.0f);
    list->RemoveFromParent().reset();
}

// Each new scroll position is told once, with the items already laid out at it; a layout at the
// same position tells nothing.
TEST_F(ListTest, TellsEachNewScrollPositionOnceItsItemsAreLaidOut) {
    gui::List* list = MakeList();
    list->SetNumItems(20);  // rows of 50 in a 400-unit view
    list->RefreshLayout();
    std::vector<float> told;
    list->onScroll.Add([&] {
        told.push_back(list->scrollPos());
        EXPECT_FLOAT_EQ(list->GetChildAt(0)->y(), -list->scrollPos());
    });
    list->SetScrollPos(120);
    list->SetScrollPos(120);
    list->SetNumItems(21);
    list->RefreshLayout();
    EXPECT_EQ(told, std::vector<float>{120});
    Drag({200, 400}, {200, 300}, 10);
    Seconds(2);
    ASSERT_GT(told.size(), 2u);
    EXPECT_FLOAT_EQ(told.back(), list->scrollPos());
    list->RemoveFromParent().reset();
}

TEST_F(ListTest, ClicksItemsAndScrollsOnDragWithoutClicking) {
    gui::List* list = MakeList();
    list->SetNumItems(20);  // 1000 units of rows in a 400-unit view
    std::vector<gui::Node*> clicked;
    list->onClickItem.Add([&](gui::Node* item) { clicked.push_back(item); });
    Tap({200, 100 + 125});  // the third row
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], list->GetChildAt(2));
    EXPECT_EQ(list->selectedIndex(), 2);
    EXPECT_TRUE(static_cast<gui::Button*>(list->GetChildAt(2))->selected());

    Drag({200, 450}, {200, 150}, 10);
    EXPECT_EQ(clicked.size(), 1u);  // scrolling clicks nothing
    const float afterDrag = list->scrollPos();
    EXPECT_GT(afterDrag, 250);
    Seconds(1.0f);
    EXPECT_GT(list->scrollPos(), afterDrag);  // inertia carries it on
    Seconds(3.0f);
    EXPECT_LE(list->scrollPos(), list->maxScroll());
    EXPECT_FLOAT_EQ(list->maxScroll(), 600);

    list->ScrollToView(0);
    EXPECT_FLOAT_EQ(list->scrollPos(), 0);
    list->SetLayout(gui::ListLayout::FlowHorizontal);
    list->SetColumnCount(3);
    list->SetGaps(0, 10);
    list->RefreshLayout();
    EXPECT_EQ(list->GetChildAt(4)->xy(), glm::vec2(300, 60));  // column 1 of row 1
    list->RemoveFromParent().reset();
}

// Wheel turns at a point in design units (y down), delivered in the next frame.
void Wheel(glm::vec2 design, glm::vec2 notches, int mods = engine::KeyModNone) {
    const float s = gui::Root::I().scaleX();
    engine::Input::InjectWheel(
        {design.x * s, static_cast<float>(engine::Engine::I().config().height) - design.y * s},
        notches, mods);
}

TEST_F(ListTest, TheWheelScrollsTheListUnderThePointerWithinItsEnds) {
    gui::List* list = MakeList();
    list->SetNumItems(20);      // 1000 units of rows in a 400-unit view: 600 to scroll
    Wheel({200, 300}, {0, 1});  // away from the player at the top: nothing to go back to
    Seconds(1);
    EXPECT_FLOAT_EQ(list->scrollPos(), 0);
    Wheel({200, 300}, {0, -2});
    Frames(1);
    EXPECT_GT(list->scrollPos(), 0);
    Seconds(1);  // eases to two notches and stops there
    EXPECT_FLOAT_EQ(list->scrollPos(), 2 * gui::List::kWheelStep);
    EXPECT_FALSE(list->scrolling());
    Wheel({50, 300}, {0, -2});  // beside the list: not its turn
    Seconds(1);
    EXPECT_FLOAT_EQ(list->scrollPos(), 2 * gui::List::kWheelStep);
    Wheel({200, 300}, {0, -20});  // far past the end: stops at it, no spring past it
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        ASSERT_LE(list->scrollPos(), list->maxScroll());
    }
    EXPECT_FLOAT_EQ(list->scrollPos(), list->maxScroll());
    Wheel({200, 300}, {3, 0});  // sideways: a list of rows does not go
    Wheel({200, 300}, {0, 3}, engine::KeyModShift);
    Seconds(1);
    EXPECT_FLOAT_EQ(list->scrollPos(), list->maxScroll());
    list->RemoveFromParent().reset();
}

// A two-finger touchpad scroll: small turns frame after frame, then the fingers lift and the
// list coasts on as after a drag.
TEST_F(ListTest, ATouchpadScrollCoastsOnWhenTheFingersLift) {
    gui::List* list = MakeList();
    list->SetNumItems(20);
    for (int i = 0; i < 10; ++i) {
        Wheel({200, 300}, {0, -0.15f});
        Frames(1);
    }
    Frames(1);
    const float lifted = list->scrollPos();
    EXPECT_GT(lifted, 0);
    Seconds(0.5f);
    EXPECT_GT(list->scrollPos(), 10 * 0.15f * gui::List::kWheelStep);  // beyond the turns
    Seconds(4);
    EXPECT_FALSE(list->scrolling());
    EXPECT_LE(list->scrollPos(), list->maxScroll());
    list->RemoveFromParent().reset();
}

TEST_F(ListTest, ARowTakesTheSidewaysWheelOrShiftWithTheWheel) {
    gui::List* list = MakeList();
    list->SetLayout(gui::ListLayout::SingleRow);
    list->SetSize(300, 60);
    list->SetNumItems(10);       // rows are 300 units wide: 2700 to scroll
    Wheel({200, 120}, {0, -1});  // a plain wheel turn does not move a row
    Seconds(1);
    EXPECT_FLOAT_EQ(list->scrollPos(), 0);
    Wheel({200, 120}, {1, 0});
    Seconds(1);
    EXPECT_FLOAT_EQ(list->scrollPos(), gui::List::kWheelStep);
    Wheel({200, 120}, {0, -1}, engine::KeyModShift);
    Seconds(1);
    EXPECT_FLOAT_EQ(list->scrollPos(), 2 * gui::List::kWheelStep);
    list->RemoveFromParent().reset();
}

}  // namespace

namespace {

// A list laid out again after the stage's update (a scroll from a later step of the frame) is
// drawn where its items now are, in that same frame, whatever covered them where they were.
TEST_F(ListTest, AScrollAfterTheStagesUpdateIsDrawnWhereItsItemsAreNow) {
    engine::Engine::I().SetRendering(true);
    auto made = std::make_unique<gui::List>();
    made->SetSize(300, 400);
    made->SetXY(100, 100);
    auto* list = static_cast<gui::List*>(gui::Root::I().AddChild(std::move(made)));
    for (const gui::Color& c :
         {gui::Color{1, 0, 0, 1}, gui::Color{0, 1, 0, 1}, gui::Color{0, 0, 1, 1},
          gui::Color{1, 1, 0, 1}, gui::Color{0, 1, 1, 1}}) {
        auto row = std::make_unique<gui::Shape>();
        row->SetSize(300, 100);
        row->DrawRect(0, {}, c);
        list->AddChild(std::move(row));
    }
    list->SetLayout(gui::ListLayout::SingleColumn);
    // An opaque panel over where the second row was, not where it goes.
    auto panel = std::make_unique<gui::Shape>();
    panel->SetXY(50, 195);
    panel->SetSize(400, 110);
    panel->DrawRect(0, {}, {1, 1, 1, 1});
    gui::Root::I().AddChild(std::move(panel));
    auto centre = [] {
        SDL_Surface* frame = engine::Engine::I().frameSurface();
        SDL_RenderFlush(engine::Engine::I().renderer());
        const Uint32 p = static_cast<const Uint32*>(frame->pixels)[150 * (frame->pitch / 4) + 150];
        return p & 0xFFFFFFu;
    };
    Frames(2);
    ASSERT_EQ(centre(), 0xFF0000u);  // the first row
    const int hook = engine::Engine::I().AddHook(engine::Engine::Stage::Update,
                                                 [list] { list->SetScrollPos(100); });
    engine::Engine::I().Invalidate();
    Frames(1);
    engine::Engine::I().RemoveHook(hook);
    EXPECT_EQ(centre(), 0x00FF00u);  // the second row, scrolled up into its place
}

}  // namespace
