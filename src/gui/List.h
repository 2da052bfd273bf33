#pragma once
// A scrolling list of items built from one package item (`defaultItem`, "ui://pkg/item").
// SetNumItems(n) keeps n items: existing items are reused in order, surplus ones go back to the
// pool, missing ones come from the pool or are built; then `itemRenderer(index, item)` runs for
// every item. Layouts: one column, one row, or a grid that fills rows of `columnCount` (or
// columns of `lineCount` with FlowVertical). A drag longer than the click tolerance scrolls the
// list (with inertia after release, springing back at the ends) and cancels the pending click,
// so items are not clicked by scrolling. The wheel under the pointer scrolls it too (Root hands
// it the turns): it eases to where the notches point, within the ends, and a scroll that goes on
// frame after frame (a touchpad's two fingers, a wheel spun fast) coasts on when it stops, as a
// released drag does. Clicking an item selects it (single selection) and calls onClickItem with
// the item.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/Component.h"

namespace gui {

enum class ListLayout : int { SingleColumn, SingleRow, FlowHorizontal, FlowVertical };

class List : public Component {
  public:
    // Design units a wheel notch scrolls.
    static constexpr float kWheelStep = 120;

    List();
    ~List() override;

    std::string defaultItem;
    std::function<void(int index, Node* item)> itemRenderer;
    Signal<Node*> onClickItem;
    // The items are laid out at a new scroll position (a drag, the wheel, coasting, a set).
    Signal<> onScroll;

    ListLayout layout() const { return _layout; }
    void SetLayout(ListLayout layout);
    void SetColumnCount(int columns);
    void SetLineCount(int lines);
    void SetGaps(float columnGap, float lineGap);
    void SetPadding(float top, float right, float bottom, float left);
    // Items cut by the list's edge fade out over `distance` design units past it instead of
    // showing a sliced part (0: no fading).
    float fade() const { return _fade; }
    void SetFade(float distance) { _fade = distance; }

    int numItems() const { return numChildren(); }
    void SetNumItems(int count);
    // Builds (or reuses) an item of the URL (empty: defaultItem) and appends it.
    Node* AddItemFromPool(const std::string& url = {});
    void RemoveChildToPool(Node* item);
    void RemoveChildrenToPool();
    // Items that left the list and wait for reuse.
    int poolSize() const { return static_cast<int>(_pool.size()); }

    int selectedIndex() const { return _selected; }
    void SetSelectedIndex(int index);  // -1: none
    int ChildIndexToItemIndex(int childIndex) const { return childIndex; }

    // Scroll position in design units (x for rows, y otherwise).
    float scrollPos() const { return _scroll; }
    void SetScrollPos(float pos);
    float maxScroll() const;
    void ScrollToView(int index, bool animated = false);
    bool scrolling() const { return _dragging || _velocity != 0 || _animating || _wheeling; }
    // Whether the list scrolls up and down (one column or a grid of rows) or sideways.
    bool vertical() const { return Vertical(); }
    // Scrolls by `distance` design units toward the end (negative: toward the start), as a
    // wheel does: see above.
    void ScrollByWheel(float distance);

    // Lays the items out now (done automatically before drawing and hit testing).
    void RefreshLayout();
    glm::vec2 contentSize();

    void Advance(float dt) override;
    void LayOutChildren() override { RefreshLayout(); }
    float ChildAlpha(const Node& child) const override;

  protected:
    bool ClipRect(glm::vec2& min, glm::vec2& max) const override;
    void OnSizeChanged() override { _layoutDirty = true; }

  private:
    bool Vertical() const;
    float AxisPos(glm::vec2 global) const;
    std::unique_ptr<Node> TakeFromPool(const std::string& url);
    void Adopt(std::unique_ptr<Node> item);
    void OnItemClick(Node* item);
    void OnDragBegin(TouchEvent& e);
    void OnDragMove(TouchEvent& e);
    void OnDragEnd(TouchEvent& e);
    void Scroll(float dt);
    void WheelScroll(float dt);
    void ClampOrSpring(float dt);
    void UpdateSelectionPages();

    ListLayout _layout = ListLayout::SingleColumn;
    int _columns = 1;
    int _lines = 1;
    float _columnGap = 0, _lineGap = 0;
    float _fade = 0;
    float _padTop = 0, _padRight = 0, _padBottom = 0, _padLeft = 0;
    std::vector<std::unique_ptr<Node>> _pool;
    int _selected = -1;
    float _scroll = 0;
    float _laidOutScroll = 0;
    float _velocity = 0;
    bool _dragging = false;
    bool _dragStarted = false;
    float _dragStart = 0;
    float _dragLast = 0;
    float _dragScrollStart = 0;
    float _frameMove = 0;  // finger travel since the last update
    bool _animating = false;
    bool _wheeling = false;
    bool _wheelTurned = false;  // a wheel turn came since the last update
    int _wheelFrames = 0;       // updates in a row that had a wheel turn
    float _wheelTarget = 0;
    float _animFrom = 0, _animTo = 0, _animTime = 0;
    bool _layoutDirty = true;
    glm::vec2 _contentSize{0, 0};
};

}  // namespace gui
