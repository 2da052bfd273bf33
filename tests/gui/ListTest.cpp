// Lists: items reused from the pool, item clicks with the clicked item, selection, grid layout,
// drag scrolling that clicks nothing.
#include "GuiEngine.h"
#include "gui/Button.h"
#include "gui/List.h"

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
    list->RemoveFromParent();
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
    list->RemoveFromParent();
}

}  // namespace
