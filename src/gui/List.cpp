/*
 * Lays its children out in lines along a scroll axis and moves them by drag, wheel, animation or
 * coasting. Input handlers only record targets, speeds and flags; Advance then runs one kind of
 * motion per update, in the order drag, wheel, animation, coasting, and refreshes the layout. Item
 * positions have the scroll already subtracted, so code that changes _scroll must also set
 * _layoutDirty. Items taken out through the pool calls are kept and used again for the same
 * resource URL.
 */
#include "gui/List.h"

#include <algorithm>
#include <cmath>

#include "gui/Button.h"
#include "gui/Package.h"
#include "gui/Root.h"

namespace gui {

namespace {
constexpr float kDecelerationPerSecond = 2.0f;  // velocity falls by e^-2 each second
constexpr float kStopSpeed = 8.0f;              // units per second
constexpr float kSpring = 12.0f;
constexpr float kScrollAnimTime = 0.3f;
constexpr float kWheelEase = 18.0f;    // the share of the way left a wheel scroll goes per second
constexpr int kWheelStreamFrames = 3;  // turns in this many updates in a row coast on at the end
}  // namespace

List::List() {
    onTouchBegin.Add([this](TouchEvent& e) { OnDragBegin(e); });
    onTouchMove.Add([this](TouchEvent& e) { OnDragMove(e); });
    onTouchEnd.Add([this](TouchEvent& e) { OnDragEnd(e); });
}

List::~List() = default;

void List::SetLayout(ListLayout layout) {
    _layout = layout;
    _layoutDirty = true;
}

void List::SetColumnCount(int columns) {
    // Zero means that a row takes as many items as fit its width.
    _columns = std::max(columns, 0);
    _layoutDirty = true;
}

void List::SetLineCount(int lines) {
    _lines = std::max(lines, 1);
    _layoutDirty = true;
}

void List::SetGaps(float columnGap, float lineGap) {
    _columnGap = columnGap;
    _lineGap = lineGap;
    _layoutDirty = true;
}

void List::SetPadding(float top, float right, float bottom, float left) {
    _padTop = top, _padRight = right, _padBottom = bottom, _padLeft = left;
    _layoutDirty = true;
}

bool List::Vertical() const {
    // FlowHorizontal fills a row from left to right and stacks the rows downwards, so it scrolls
    // vertically.
    return _layout == ListLayout::SingleColumn || _layout == ListLayout::FlowHorizontal;
}

std::unique_ptr<Node> List::TakeFromPool(const std::string& url) {
    const std::string& want = url.empty() ? defaultItem : url;
    for (auto it = _pool.begin(); it != _pool.end(); ++it) {
        auto* c = dynamic_cast<Component*>(it->get());
        const std::string have = c ? c->resourceURL() : std::string();
        if (have == want || (want.empty() && have.empty())) {
            std::unique_ptr<Node> item = std::move(*it);
            _pool.erase(it);
            return item;
        }
    }
    std::unique_ptr<Node> item = Package::CreateObjectFromURL(want);
    if (!item)
        item = std::make_unique<Component>();
    Node* raw = item.get();
    // Added only when an item is created. A pooled item keeps its listener, and adding another on
    // reuse would report each click twice.
    raw->onClick.Add([this, raw](TouchEvent&) { OnItemClick(raw); });
    return item;
}

void List::Adopt(std::unique_ptr<Node> item) {
    AddChild(std::move(item));
    _layoutDirty = true;
}

Node* List::AddItemFromPool(const std::string& url) {
    std::unique_ptr<Node> item = TakeFromPool(url);
    Node* raw = item.get();
    Adopt(std::move(item));
    return raw;
}

void List::RemoveChildToPool(Node* item) {
    std::unique_ptr<Node> owned = RemoveChild(item);
    if (!owned)
        return;
    // The item may come back at another index, so it must not bring its selected look along.
    if (auto* b = dynamic_cast<Button*>(item))
        b->SetSelected(false);
    _pool.push_back(std::move(owned));
    _layoutDirty = true;
}

void List::RemoveChildrenToPool() {
    while (numChildren() > 0) RemoveChildToPool(GetChildAt(numChildren() - 1));
}

void List::SetNumItems(int count) {
    // Items go from the end, so those that stay keep their index and their place.
    count = std::max(count, 0);
    while (numChildren() > count) RemoveChildToPool(GetChildAt(numChildren() - 1));
    while (numChildren() < count) AddItemFromPool();
    if (_selected >= count)
        _selected = -1;
    for (int i = 0; i < count; ++i) {
        if (itemRenderer)
            itemRenderer(i, GetChildAt(i));
    }
    UpdateSelectionPages();
    _layoutDirty = true;
    // Clamps the scroll again for the new content: if it shrinks from 900 to 500 in a view of 300,
    // a scroll of 600 becomes 200. The dirty flag has to be set first, or the old size would be
    // used.
    SetScrollPos(_scroll);
}

void List::SetSelectedIndex(int index) {
    // An index outside the list clears the selection. Unlike a click, this does not call
    // onClickItem.
    _selected = index >= 0 && index < numChildren() ? index : -1;
    UpdateSelectionPages();
}

void List::UpdateSelectionPages() {
    for (int i = 0; i < numChildren(); ++i) {
        if (auto* b = dynamic_cast<Button*>(GetChildAt(i)))
            b->SetSelected(i == _selected);
    }
}

void List::OnItemClick(Node* item) {
    const int index = GetChildIndex(item);
    // The listener outlives the item's stay in the list, so an item that is no longer a child is
    // ignored.
    if (index < 0)
        return;
    _selected = index;
    UpdateSelectionPages();
    onClickItem.Call(item);
}

glm::vec2 List::contentSize() {
    RefreshLayout();
    return _contentSize;
}

// Reads the size stored by the last layout; callers that may have changed the items call
// RefreshLayout first.
float List::maxScroll() const {
    const float content = Vertical() ? _contentSize.y : _contentSize.x;
    const float view = Vertical() ? height() : width();
    return std::max(0.0f, content - view);
}

void List::SetScrollPos(float pos) {
    RefreshLayout();
    const float clamped = std::clamp(pos, 0.0f, maxScroll());
    if (clamped == _scroll)
        return;
    _scroll = clamped;
    _layoutDirty = true;
}

void List::ScrollToView(int index, bool animated) {
    RefreshLayout();
    Node* item = GetChildAt(index);
    if (!item)
        return;
    const bool v = Vertical();
    // Adding the scroll back gives the place within the content. With a view of 300 and a scroll
    // of 100, an item at 280 that is 80 high spans 380 to 460, so the target is 160.
    const float start = (v ? item->y() : item->x()) + _scroll;
    const float end = start + (v ? item->height() : item->width());
    const float view = v ? height() : width();
    float target = _scroll;
    if (start < _scroll)
        target = start;
    if (end > _scroll + view)
        target = end - view;
    target = std::clamp(target, 0.0f, maxScroll());
    // Left-over speed would carry the list on after the animation, and an active wheel scroll
    // would run in place of it.
    _velocity = 0;
    _wheeling = false;
    if (!animated) {
        _animating = false;
        SetScrollPos(target);
        return;
    }
    _animating = true;
    _animFrom = _scroll;
    _animTo = target;
    _animTime = 0;
}

void List::RefreshLayout() {
    if (!_layoutDirty)
        return;
    // Cleared before the work, so a change made by an onScroll listener marks the layout dirty
    // again and is not lost.
    _layoutDirty = false;
    const bool v = Vertical();
    const float innerW = width() - _padLeft - _padRight;
    const float innerH = height() - _padTop - _padBottom;
    // "Main" runs along the scroll axis and "cross" along a line. cross includes the gap after the
    // last item, which extentCross takes off again.
    float cursorMain = 0, lineSize = 0, cross = 0, extentCross = 0;
    int inLine = 0;
    int perLine = 1;
    if (_layout == ListLayout::FlowHorizontal)
        perLine = _columns;
    if (_layout == ListLayout::FlowVertical)
        perLine = _lines;
    if (_layout == ListLayout::SingleRow)
        perLine = 1;
    for (Node* item : children()) {
        const float mainSize = v ? item->height() : item->width();
        const float crossSize = v ? item->width() : item->height();
        const float crossGap = v ? _columnGap : _lineGap;
        const float mainGap = v ? _lineGap : _columnGap;
        const float crossLimit = v ? innerW : innerH;
        // With perLine 0 the width decides: in 320 units, items of 100 with gaps of 10 start at 0,
        // 110 and 220, and the fourth wraps. The inLine test lets an item wider than the list
        // still take a line of its own.
        const bool full =
            perLine > 0 ? inLine >= perLine : inLine > 0 && cross + crossSize > crossLimit;
        if (inLine > 0 &&
            (full || _layout == ListLayout::SingleColumn || _layout == ListLayout::SingleRow)) {
            cursorMain += lineSize + mainGap;
            lineSize = 0, cross = 0, inLine = 0;
        }
        const float mainPos = cursorMain - _scroll;
        if (v) {
            item->SetXY(_padLeft + cross, _padTop + mainPos);
        } else {
            item->SetXY(_padLeft + mainPos, _padTop + cross);
        }
        cross += crossSize + crossGap;
        extentCross = std::max(extentCross, cross - crossGap);
        lineSize = std::max(lineSize, mainSize);
        ++inLine;
    }
    const float mainExtent = children().empty() ? 0 : cursorMain + lineSize;
    _contentSize =
        v ? glm::vec2{extentCross + _padLeft + _padRight, mainExtent + _padTop + _padBottom}
          : glm::vec2{mainExtent + _padLeft + _padRight, extentCross + _padTop + _padBottom};
    // Called once the items are in place, and only if the scroll differs from that of the last
    // layout. Storing it first keeps a listener that lays out again from being called twice for
    // the same position.
    if (_scroll != _laidOutScroll) {
        _laidOutScroll = _scroll;
        onScroll.Call();
    }
}

float List::AxisPos(glm::vec2 global) const {
    const glm::vec2 local = GlobalToLocal(global);
    return Vertical() ? local.y : local.x;
}

void List::OnDragBegin(TouchEvent& e) {
    _dragging = true;
    _dragStarted = false;
    _animating = false;
    _wheeling = false;
    _velocity = 0;
    _frameMove = 0;
    // Measured in the list's own coordinates, which stay put while the items scroll.
    _dragStart = _dragLast = AxisPos(e.position);
    _dragScrollStart = _scroll;
}

void List::OnDragMove(TouchEvent& e) {
    if (!_dragging)
        return;
    const float pos = AxisPos(e.position);
    // Until the finger has moved this far the touch may still be a tap on an item; after that the
    // click is cancelled and the list scrolls.
    if (!_dragStarted && std::fabs(pos - _dragStart) > Root::kClickTolerance) {
        _dragStarted = true;
        Root::I().CancelClick();
    }
    _frameMove += _dragLast - pos;
    _dragLast = pos;
    if (!_dragStarted)
        return;
    // Worked out from the start of the drag rather than step by step, so the halving past the ends
    // undoes itself when the finger returns. With a maximum of 200, a target of 260 gives 230.
    float target = _dragScrollStart + (_dragStart - pos);
    // Past the ends the list follows the finger at half speed.
    if (target < 0)
        target *= 0.5f;
    if (target > maxScroll())
        target = maxScroll() + (target - maxScroll()) * 0.5f;
    // Set directly, because SetScrollPos would clamp away the pull past the ends.
    _scroll = target;
    _layoutDirty = true;
}

void List::OnDragEnd(TouchEvent&) {
    if (!_dragging)
        return;
    _dragging = false;
    // A tap's small tremble must not set the list coasting; after a real drag the speed is kept
    // for ClampOrSpring.
    if (!_dragStarted)
        _velocity = 0;
}

void List::Advance(float dt) {
    // The speeds in Scroll are divided by dt, so a zero step must not reach it.
    if (dt > 0)
        Scroll(dt);
    RefreshLayout();
}

void List::Scroll(float dt) {
    if (_dragging) {
        const float v = _frameMove / dt;
        // Smooths the speed over several updates. A finger held still lets it fall from 500 to
        // 200, 80, 32, so a release after a pause hardly coasts.
        _velocity = _velocity * 0.4f + v * 0.6f;
        _frameMove = 0;
        return;
    }
    if (_wheeling) {
        WheelScroll(dt);
        return;
    }
    if (_animating) {
        _animTime += dt;
        const float p = std::min(_animTime / kScrollAnimTime, 1.0f);
        // Fast at first and slow at the end: at half the time, three quarters of the way is done.
        const float eased = 1 - (1 - p) * (1 - p);
        _scroll = _animFrom + (_animTo - _animFrom) * eased;
        _layoutDirty = true;
        if (p >= 1)
            _animating = false;
        return;
    }
    ClampOrSpring(dt);
}

void List::ScrollByWheel(float distance) {
    if (_dragging || distance == 0)
        return;
    RefreshLayout();
    // Further turns add to the target, not to the current position: two turns of 60 from 0 lead to
    // 120 even if the list has barely moved.
    const float from = _wheeling ? _wheelTarget : std::clamp(_scroll, 0.0f, maxScroll());
    _wheelTarget = std::clamp(from + distance, 0.0f, maxScroll());
    _animating = false;
    if (!_wheeling)
        _velocity = 0;
    _wheeling = true;
    _wheelTurned = true;
}

void List::WheelScroll(float dt) {
    const float before = _scroll;
    // At dt = 1/60 this covers 0.3 of the way left. The cap at 1 keeps a long frame from
    // overshooting the target.
    _scroll += (_wheelTarget - _scroll) * std::min(1.0f, dt * kWheelEase);
    if (std::fabs(_wheelTarget - _scroll) < 0.5f)
        _scroll = _wheelTarget;
    _layoutDirty = true;
    _velocity = _velocity * 0.4f + (_scroll - before) / dt * 0.6f;
    // Updates with a turn are counted. The first one without a turn decides: after three or more
    // the list coasts on with its measured speed, after fewer it goes on easing until it stops at
    // the target.
    if (_wheelTurned) {
        _wheelTurned = false;
        ++_wheelFrames;
        return;
    }
    if (_wheelFrames >= kWheelStreamFrames) {
        _wheeling = false;  // the scroll stopped: it coasts on with its speed
    } else if (_scroll == _wheelTarget) {
        _wheeling = false;
        _velocity = 0;
    }
    _wheelFrames = 0;
}

void List::ClampOrSpring(float dt) {
    const float max = maxScroll();
    if (_velocity != 0) {
        _scroll += _velocity * dt;
        // The exponential makes the slowdown the same at any frame rate. It never reaches zero by
        // itself, so kStopSpeed ends it.
        _velocity *= std::exp(-kDecelerationPerSecond * dt);
        if (_scroll < 0 || _scroll > max)
            _velocity *= std::exp(-20.0f * dt);
        if (std::fabs(_velocity) < kStopSpeed)
            _velocity = 0;
        _layoutDirty = true;
    }
    const float bound = std::clamp(_scroll, 0.0f, max);
    // The pull back to the nearest end waits until the speed is gone, so the two do not work
    // against each other.
    if (bound != _scroll && _velocity == 0) {
        _scroll += (bound - _scroll) * std::min(1.0f, dt * kSpring);
        if (std::fabs(bound - _scroll) < 0.5f)
            _scroll = bound;
        _layoutDirty = true;
    }
}

float List::ChildAlpha(const Node& child) const {
    if (_fade <= 0)
        return 1.0f;
    const bool v = Vertical();
    const float start = v ? child.y() : child.x();
    const float end = start + (v ? child.height() : child.width());
    // How far the child sticks out of the view at either end. With a fade of 40, a child at -10
    // has an alpha of 0.75, and one 40 or more outside is invisible.
    const float past = std::max({0.0f, -start, end - (v ? height() : width())});
    return std::clamp(1.0f - past / _fade, 0.0f, 1.0f);
}

bool List::ClipRect(glm::vec2& min, glm::vec2& max) const {
    min = {0, 0};
    max = {width(), height()};
    return true;
}

}  // namespace gui
