/*
 * Keeps the tree of UI nodes: ownership, drawing order, transforms, hit testing and the marks that
 * tell the stage what to redraw. Parents own their children and keep them sorted by sorting order,
 * and hit testing walks that list backwards to find the topmost node first. Setters store the
 * value and call MarkDirty, which raises a flag on the registered root. A node that leaves the
 * tree reports the pixels it last drew through LeaveStage.
 */
#include "gui/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "gui/Root.h"

namespace gui {

namespace {
Root* g_root = nullptr;  // set while the stage exists; nodes tell it when they go
}

void RegisterRootInstance(Root* root) {
    g_root = root;
}

Node::Node() = default;

Node::~Node() {
    // The root is left out because its Root part is already destroyed when this base destructor
    // runs.
    if (g_root && g_root != this)
        g_root->AddDamage(_drawn, _layer);
    // The children leave first, so none reaches back into a parent half taken down.
    std::vector<std::unique_ptr<Node>> children = std::move(_children);
    _children.clear();
    for (auto& child : children) {
        child->LeaveStage();
        child->_parent = nullptr;
    }
    // The children's destructors run here, so they report to the root before this node does.
    children.clear();
    if (g_root && g_root != this)
        g_root->ForgetNode(this);
}

void Node::SetPosition(float x, float y, float z) {
    if (x == _x && y == _y && z == _z)
        return;
    _x = x;
    _y = y;
    _z = z;
    MarkDirty();
    // Called after the fields are stored, so listeners read the new position. A listener that sets
    // the same position again stops at the check above.
    NotifyPositionChanged();
}

void Node::NotifyPositionChanged() {
    if (!onPositionChanged.empty())
        onPositionChanged.Call();
}

void Node::SetSize(float width, float height) {
    if (width == _width && height == _height)
        return;
    const float dw = width - _width, dh = height - _height;
    _width = width;
    _height = height;
    MarkDirty();
    // The new size is already stored, so overrides can read it. They must not add or remove
    // children of a node whose resize loop is still running, as that would invalidate the loop.
    OnSizeChanged();
    for (auto& child : _children) child->ParentResized(dw, dh);
}

void Node::ParentResized(float, float) {
    if (_followParentSize && _parent)
        SetSize(_parent->_width, _parent->_height);
}

glm::vec2 Node::actualSize() const {
    const Affine t = GlobalTransform();
    // The lengths of the transformed x and y axes, so rotation does not matter: a 10x20 node at
    // scale 2 turned by 90 degrees still gives 20x40.
    const float sx = std::sqrt(t.a * t.a + t.b * t.b);
    const float sy = std::sqrt(t.c * t.c + t.d * t.d);
    return {_width * sx, _height * sy};
}

void Node::SetPivot(float px, float py, bool asAnchor) {
    if (px == _pivotX && py == _pivotY && asAnchor == _pivotAsAnchor)
        return;
    _pivotX = px;
    _pivotY = py;
    _pivotAsAnchor = asAnchor;
    MarkDirty();
}

void Node::SetScale(float sx, float sy) {
    if (sx == _scaleX && sy == _scaleY)
        return;
    _scaleX = sx;
    _scaleY = sy;
    MarkDirty();
}

void Node::SetRotation(float degrees) {
    Change(_rotation, degrees);
}

void Node::SetAlpha(float alpha) {
    Change(_alpha, alpha);
}

void Node::SetVisible(bool visible) {
    Change(_visible, visible);
}

void Node::SetDisplayed(bool displayed) {
    Change(_displayed, displayed);
}

void Node::SetGrayed(bool grayed) {
    Change(_grayed, grayed);
}

void Node::SetLayer(const std::string& layer) {
    Change(_layer, layer);
}

bool Node::shown() const {
    const Node* n = this;
    // A detached node runs out of parents before meeting the root, leaving n null, and counts as
    // not shown.
    for (; n && n != g_root; n = n->_parent)
        if (!n->_visible || !n->_displayed)
            return false;
    return n && n->_visible && n->_displayed;
}

void Node::MarkDirty() {
    // The root was told when the flag was first raised. Code that needs it told again has to lower
    // the flag first, as AddChild does.
    if (_dirty)
        return;
    _dirty = true;
    if (g_root)
        g_root->_changed = true;
}

void Node::LeaveStage() {
    if (g_root)
        g_root->AddDamage(_drawn, _layer);
    // Emptied so that the same pixels are not reported again when the node is destroyed later.
    _drawn = {};
    _dirty = true;  // drawn afresh wherever it comes back
    for (auto& child : _children) child->LeaveStage();
}

void Node::SetSortingOrder(int order) {
    if (order == _sortingOrder)
        return;
    _sortingOrder = order;
    MarkDirty();
    if (!_parent)
        return;
    // The node is moved within the list without leaving the stage. The new order must be stored
    // before this, since InsertSorted reads it; the node ends up after siblings of equal order.
    auto it = _parent->FindChild(this);
    std::unique_ptr<Node> self = std::move(*it);
    _parent->_children.erase(it);
    _parent->InsertSorted(std::move(self));
}

// Expects the children to be sorted already. Adding order 0 to 0, 0, 5 puts the child between the
// second 0 and the 5.
void Node::InsertSorted(std::unique_ptr<Node> child) {
    const int order = child->_sortingOrder;
    if (_children.empty() || _children.back()->_sortingOrder <= order) {
        _children.push_back(std::move(child));
        return;
    }
    auto it = std::upper_bound(
        _children.begin(), _children.end(), order,
        [](int o, const std::unique_ptr<Node>& n) { return o < n->_sortingOrder; });
    _children.insert(it, std::move(child));
}

std::vector<std::unique_ptr<Node>>::iterator Node::FindChild(const Node* child) {
    // From the back: taking children out last first (a pool taking its pieces back) stays linear.
    auto it = std::find_if(_children.rbegin(), _children.rend(),
                           [child](const std::unique_ptr<Node>& n) { return n.get() == child; });
    // A reverse iterator's base is one past its element, hence the extra step; for the last child
    // this yields end() - 1.
    return it == _children.rend() ? _children.end() : std::next(it).base();
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
    Node* raw = child.get();
    if (!raw)
        return nullptr;
    raw->_parent = this;
    InsertSorted(std::move(child));
    // New and removed nodes already carry a raised flag, and MarkDirty would return without
    // telling the root.
    raw->_dirty = false;  // a child added anew is drawn afresh
    raw->MarkDirty();
    if (raw->_followParentSize)
        raw->SetSize(_width, _height);
    return raw;
}

Node* Node::AddChildAt(std::unique_ptr<Node> child, int index) {
    Node* raw = AddChild(std::move(child));
    // Sorting order still outranks the index. For a null child nothing is found and nothing moves.
    SetChildIndex(raw, index);
    return raw;
}

std::unique_ptr<Node> Node::RemoveChild(Node* child) {
    if (!child || child->_parent != this)
        return nullptr;
    auto it = FindChild(child);
    std::unique_ptr<Node> out = std::move(*it);
    _children.erase(it);
    // Ownership is already out of the list, so the caller decides whether the child lives on;
    // dropping the result destroys it.
    child->LeaveStage();
    child->_parent = nullptr;
    return out;
}

std::vector<std::unique_ptr<Node>> Node::RemoveChildren() {
    std::vector<std::unique_ptr<Node>> out = std::move(_children);
    _children.clear();
    for (auto& child : out) {
        child->LeaveStage();
        child->_parent = nullptr;
    }
    return out;
}

std::unique_ptr<Node> Node::RemoveFromParent() {
    return _parent ? _parent->RemoveChild(this) : nullptr;
}

Node* Node::GetChildAt(int index) const {
    if (index < 0 || index >= numChildren())
        return nullptr;
    return _children[index].get();
}

int Node::GetChildIndex(const Node* child) const {
    auto it = std::find_if(_children.begin(), _children.end(),
                           [child](const std::unique_ptr<Node>& n) { return n.get() == child; });
    return it == _children.end() ? -1 : static_cast<int>(it - _children.begin());
}

void Node::SetChildIndex(Node* child, int index) {
    const int current = GetChildIndex(child);
    if (current < 0)
        return;
    // The index is the final place, counted after the child is taken out: moving A to 2 in A B C D
    // gives B C A D. An index past the end means last.
    index = std::clamp(index, 0, numChildren() - 1);
    std::unique_ptr<Node> moved = std::move(_children[current]);
    _children.erase(_children.begin() + current);
    _children.insert(_children.begin() + index, std::move(moved));
    child->MarkDirty();
    // Stable, so the requested place holds among equal orders, while a child put among other
    // orders returns to its own group.
    std::stable_sort(_children.begin(), _children.end(),
                     [](const std::unique_ptr<Node>& a, const std::unique_ptr<Node>& b) {
                         return a->_sortingOrder < b->_sortingOrder;
                     });
}

Node* Node::GetChild(const std::string& name) const {
    for (const auto& child : _children) {
        if (child->_name == name)
            return child.get();
    }
    return nullptr;
}

bool Node::IsAncestorOf(const Node* node) const {
    for (; node; node = node->_parent) {
        if (node == this)
            return true;
    }
    return false;
}

Affine Node::LocalTransform() const {
    const float rad = _rotation * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    Affine t{cs * _scaleX, sn * _scaleX, -sn * _scaleY, cs * _scaleY, 0, 0};
    const glm::vec2 pivot{_pivotX * _width, _pivotY * _height};
    const glm::vec2 at = _pivotAsAnchor ? glm::vec2{_x, _y} : glm::vec2{_x, _y} + pivot;
    // The move is chosen so that the pivot lands on `at`. A 100x50 box at (10, 20) with a centred
    // pivot and scale 2 has its pivot at (60, 45) and its corner at (-40, -5); with the pivot as
    // anchor the corner is at (-90, -30).
    t.tx = at.x - (t.a * pivot.x + t.c * pivot.y);
    t.ty = at.y - (t.b * pivot.x + t.d * pivot.y);
    return t;
}

Affine Node::GlobalTransform() const {
    Affine t = LocalTransform();
    // Nothing is cached, so each call costs one step per ancestor.
    for (const Node* p = _parent; p; p = p->_parent) t = p->LocalTransform() * t;
    return t;
}

glm::vec2 Node::LocalToGlobal(glm::vec2 local) const {
    return GlobalTransform().Apply(local);
}

glm::vec2 Node::GlobalToLocal(glm::vec2 global) const {
    return GlobalTransform().Inverse().Apply(global);
}

glm::vec2 Node::LocalToRoot(glm::vec2 local) const {
    Affine t = LocalTransform();
    // Stops before the topmost node, whose transform would turn design units into pixels.
    for (const Node* p = _parent; p && p->_parent; p = p->_parent) t = p->LocalTransform() * t;
    if (!_parent)
        return local;
    return t.Apply(local);
}

glm::vec2 Node::RootToLocal(glm::vec2 rootPoint) const {
    Affine t = LocalTransform();
    for (const Node* p = _parent; p && p->_parent; p = p->_parent) t = p->LocalTransform() * t;
    if (!_parent)
        return rootPoint;
    return t.Inverse().Apply(rootPoint);
}

void Node::MakeFullScreen() {
    _fullScreen = true;
    const Root& root = Root::I();
    SetSize(root.width(), root.height());
}

bool Node::HitTestLocal(glm::vec2 local) const {
    // The right and bottom edges are excluded, so boxes that touch do not both claim the shared
    // edge, and a node without size is not hit.
    return local.x >= 0 && local.y >= 0 && local.x < _width && local.y < _height;
}

bool Node::ClipRect(glm::vec2&, glm::vec2&) const {
    return false;
}

Node* Node::HitTest(glm::vec2 global) {
    // Starting below the root, the ancestors contribute their transforms, but their flags and clip
    // rectangles are not consulted.
    const Affine parent = _parent ? _parent->GlobalTransform() : Affine{};
    return HitTestFrom(global, parent);
}

Node* Node::HitTestFrom(glm::vec2 global, const Affine& parentToScreen) {
    if (!_visible || !_displayed || !_touchable)
        return nullptr;
    const Affine t = parentToScreen * LocalTransform();
    // A scale of zero flattens the node and leaves no inverse, so its whole subtree is passed
    // over.
    if (t.a * t.d - t.b * t.c == 0.0f)
        return nullptr;
    const glm::vec2 local = t.Inverse().Apply(global);
    glm::vec2 cmin, cmax;
    const bool clipped = ClipRect(cmin, cmax);
    // The clip limits the children only; the node's own box is tested regardless. Without
    // clipping, cmin and cmax are unset and must not be read.
    const bool inClip = !clipped || (local.x >= cmin.x && local.y >= cmin.y && local.x < cmax.x &&
                                     local.y < cmax.y);
    if (inClip && ChildrenHittable()) {
        // Last drawn is on top, so it is asked first. Children may be hit outside this node's box,
        // as that is checked only after them.
        for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
            if (Node* hit = (*it)->HitTestFrom(global, t))
                return hit;
        }
    }
    return HitTestLocal(local) ? this : nullptr;
}

void Node::Draw(Painter&, const Affine&, float, bool) {}

PixelBox Node::OpaqueBox(const Affine&, float) const {
    return {};
}

void Node::Advance(float) {}

}  // namespace gui
