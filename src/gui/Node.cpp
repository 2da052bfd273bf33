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
    if (g_root && g_root != this)
        g_root->AddDamage(_drawn, _layer);
    for (Node* child : _children) {
        child->LeaveStage();
        child->_parent = nullptr;
    }
    _children.clear();
    _owned.clear();
    if (_parent)
        _parent->Unlink(this);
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
    OnSizeChanged();
    for (Node* child : _children) child->ParentResized(dw, dh);
}

void Node::ParentResized(float, float) {
    if (_followParentSize && _parent)
        SetSize(_parent->_width, _parent->_height);
}

glm::vec2 Node::actualSize() const {
    const Affine t = GlobalTransform();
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
    if (degrees == _rotation)
        return;
    _rotation = degrees;
    MarkDirty();
}

void Node::SetAlpha(float alpha) {
    if (alpha == _alpha)
        return;
    _alpha = alpha;
    MarkDirty();
}

void Node::SetVisible(bool visible) {
    if (visible == _visible)
        return;
    _visible = visible;
    MarkDirty();
}

void Node::SetDisplayed(bool displayed) {
    if (displayed == _displayed)
        return;
    _displayed = displayed;
    MarkDirty();
}

void Node::SetGrayed(bool grayed) {
    if (grayed == _grayed)
        return;
    _grayed = grayed;
    MarkDirty();
}

void Node::SetLayer(const std::string& layer) {
    if (layer == _layer)
        return;
    _layer = layer;
    MarkDirty();
}

void Node::MarkDirty() {
    if (_dirty)
        return;
    _dirty = true;
    if (g_root)
        g_root->_changed = true;
}

void Node::LeaveStage() {
    if (g_root)
        g_root->AddDamage(_drawn, _layer);
    _drawn = {};
    _dirty = true;  // drawn afresh wherever it comes back
    for (Node* child : _children) child->LeaveStage();
}

void Node::SetSortingOrder(int order) {
    if (order == _sortingOrder)
        return;
    _sortingOrder = order;
    MarkDirty();
    if (!_parent)
        return;
    Node* parent = _parent;
    auto& list = parent->_children;
    list.erase(std::find(list.begin(), list.end(), this));
    parent->InsertSorted(this);
}

void Node::InsertSorted(Node* child) {
    if (_children.empty() || _children.back()->_sortingOrder <= child->_sortingOrder) {
        _children.push_back(child);
        return;
    }
    auto it = std::upper_bound(_children.begin(), _children.end(), child->_sortingOrder,
                               [](int order, const Node* n) { return order < n->_sortingOrder; });
    _children.insert(it, child);
}

Node* Node::AddChild(Node* child) {
    if (!child || child == this)
        return child;
    if (child->_parent == this)
        return child;
    if (child->_parent)
        child->_parent->RemoveChild(child);
    child->_parent = this;
    InsertSorted(child);
    child->_dirty = false;  // a child added anew is drawn afresh
    child->MarkDirty();
    if (child->_followParentSize)
        child->SetSize(_width, _height);
    return child;
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
    Node* raw = child.get();
    if (!raw)
        return nullptr;
    _owned.push_back(std::move(child));
    return AddChild(raw);
}

Node* Node::AddChildAt(Node* child, int index) {
    AddChild(child);
    SetChildIndex(child, index);
    return child;
}

void Node::Unlink(Node* child) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end())
        _children.erase(it);
    child->LeaveStage();
    auto owned = std::find_if(_owned.begin(), _owned.end(),
                              [child](const std::unique_ptr<Node>& p) { return p.get() == child; });
    if (owned != _owned.end()) {
        owned->release();  // the child is being destroyed by someone else
        _owned.erase(owned);
    }
}

void Node::RemoveChild(Node* child) {
    if (!child || child->_parent != this)
        return;
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end())
        _children.erase(it);
    child->LeaveStage();
    child->_parent = nullptr;
}

void Node::RemoveChildren() {
    for (Node* child : _children) {
        child->LeaveStage();
        child->_parent = nullptr;
    }
    _children.clear();
}

void Node::RemoveFromParent() {
    if (_parent)
        _parent->RemoveChild(this);
}

Node* Node::GetChildAt(int index) const {
    if (index < 0 || index >= numChildren())
        return nullptr;
    return _children[index];
}

int Node::GetChildIndex(const Node* child) const {
    auto it = std::find(_children.begin(), _children.end(), child);
    return it == _children.end() ? -1 : static_cast<int>(it - _children.begin());
}

void Node::SetChildIndex(Node* child, int index) {
    const int current = GetChildIndex(child);
    if (current < 0)
        return;
    index = std::clamp(index, 0, numChildren() - 1);
    _children.erase(_children.begin() + current);
    _children.insert(_children.begin() + index, child);
    child->MarkDirty();
    std::stable_sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        return a->_sortingOrder < b->_sortingOrder;
    });
}

Node* Node::GetChild(const std::string& name) const {
    for (Node* child : _children) {
        if (child->_name == name)
            return child;
    }
    return nullptr;
}

std::unique_ptr<Node> Node::ReleaseChild(Node* child) {
    auto it = std::find_if(_owned.begin(), _owned.end(),
                           [child](const std::unique_ptr<Node>& p) { return p.get() == child; });
    if (it == _owned.end())
        return nullptr;
    std::unique_ptr<Node> out = std::move(*it);
    _owned.erase(it);
    return out;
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
    t.tx = at.x - (t.a * pivot.x + t.c * pivot.y);
    t.ty = at.y - (t.b * pivot.x + t.d * pivot.y);
    return t;
}

Affine Node::GlobalTransform() const {
    Affine t = LocalTransform();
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
    return local.x >= 0 && local.y >= 0 && local.x < _width && local.y < _height;
}

bool Node::ClipRect(glm::vec2&, glm::vec2&) const {
    return false;
}

Node* Node::HitTest(glm::vec2 global) {
    const Affine parent = _parent ? _parent->GlobalTransform() : Affine{};
    return HitTestFrom(global, parent);
}

Node* Node::HitTestFrom(glm::vec2 global, const Affine& parentToScreen) {
    if (!_visible || !_displayed || !_touchable)
        return nullptr;
    const Affine t = parentToScreen * LocalTransform();
    if (t.a * t.d - t.b * t.c == 0.0f)
        return nullptr;
    const glm::vec2 local = t.Inverse().Apply(global);
    glm::vec2 cmin, cmax;
    const bool clipped = ClipRect(cmin, cmax);
    const bool inClip = !clipped || (local.x >= cmin.x && local.y >= cmin.y && local.x < cmax.x &&
                                     local.y < cmax.y);
    if (inClip && ChildrenHittable()) {
        for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
            if (Node* hit = (*it)->HitTestFrom(global, t))
                return hit;
        }
    }
    return HitTestLocal(local) ? this : nullptr;
}

void Node::Draw(Painter&, const Affine&, float, bool) {}

void Node::Advance(float) {}

}  // namespace gui
