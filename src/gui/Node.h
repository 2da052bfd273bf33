#pragma once
// The base of everything on the UI stage. A node has a position in its parent (x, y, z; design
// units, y grows downward), a size, a pivot (fractions of the size) around which it scales and
// turns, scale, in-plane rotation (degrees, clockwise on screen), alpha, and the flags visible,
// grayed and touchable. Without pivot-as-anchor the position is the top-left corner of the
// unscaled box; with it, the position is where the pivot sits.
//
// Children: a parent owns its children. AddChild takes a child as a std::unique_ptr; taking one
// out hands it back the same way (RemoveChild, RemoveFromParent, RemoveChildren), to be kept by
// a pool, given to another parent or dropped (destroyed). Adding keeps the children ordered by
// sorting order (stable; equal orders append, which is O(1)). Destroying a node destroys its
// children.
//
//   gui::Node* piece = root->AddChild(std::make_unique<gui::Shape>());
//   std::unique_ptr<gui::Shape> back = root->RemoveChild(static_cast<gui::Shape*>(piece));
//
// Global coordinates are window pixels with y down (the root maps design units to pixels);
// LocalToGlobal / GlobalToLocal convert through every ancestor's transform. Touch signals bubble
// from the touched node up to the root; `touchable` false lets touches pass through the node
// and everything under it. Each node draws on a render layer ("UI" by default, "UIPop" for
// windows over the blur); see Root.
//
// Drawing is retained: the stage draws a frame only where something changed. Every setter here
// (and in the toolkit's kinds: text, colour, pictures, pages, transitions, tweens) marks the
// node dirty, and adding or removing a child marks where it was and will be. A node of your own
// that draws from state of its own calls MarkDirty() whenever that state changes, and calls it
// from Advance() every frame while it animates (a running animation keeps its region dirty).
#include <any>
#include <cstddef>
#include <glm/vec2.hpp>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "gui/Affine.h"
#include "gui/Color.h"
#include "gui/PixelBox.h"
#include "gui/Signal.h"

namespace gui {

class Component;
class Painter;

struct TouchEvent {
    int fingerId = 0;
    glm::vec2 position{0.0f, 0.0f};  // global: window pixels, y down
    class Node* target = nullptr;    // the node the touch began on
    bool stopped = false;            // set by a listener to end the bubbling
};

inline const std::string kLayerUI = "UI";
inline const std::string kLayerUIPop = "UIPop";

class Node;

// A node's children in drawing order, seen as plain pointers (the node owns them). Valid until
// the children change.
class NodeChildren {
  public:
    using Owned = std::vector<std::unique_ptr<Node>>;
    class iterator {
      public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = Node*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = Node*;
        iterator() = default;
        explicit iterator(Owned::const_iterator at) : _at(at) {}
        Node* operator*() const { return _at->get(); }
        iterator& operator++() { return ++_at, *this; }
        iterator operator++(int) { return iterator(_at++); }
        iterator& operator--() { return --_at, *this; }
        iterator operator--(int) { return iterator(_at--); }
        bool operator==(const iterator&) const = default;

      private:
        Owned::const_iterator _at;
    };
    using reverse_iterator = std::reverse_iterator<iterator>;

    explicit NodeChildren(const Owned& owned) : _owned(&owned) {}
    iterator begin() const { return iterator(_owned->begin()); }
    iterator end() const { return iterator(_owned->end()); }
    reverse_iterator rbegin() const { return reverse_iterator(end()); }
    reverse_iterator rend() const { return reverse_iterator(begin()); }
    size_t size() const { return _owned->size(); }
    bool empty() const { return _owned->empty(); }
    Node* operator[](size_t i) const { return (*_owned)[i].get(); }

  private:
    const Owned* _owned;
};

class Node {
  public:
    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    float x() const { return _x; }
    float y() const { return _y; }
    float z() const { return _z; }
    glm::vec2 xy() const { return {_x, _y}; }
    void SetX(float x) { SetPosition(x, _y, _z); }
    void SetY(float y) { SetPosition(_x, y, _z); }
    void SetZ(float z) { SetPosition(_x, _y, z); }
    void SetXY(float x, float y) { SetPosition(x, y, _z); }
    void SetPosition(float x, float y, float z);

    float width() const { return _width; }
    float height() const { return _height; }
    glm::vec2 size() const { return {_width, _height}; }
    void SetSize(float width, float height);
    void SetWidth(float width) { SetSize(width, _height); }
    void SetHeight(float height) { SetSize(_width, height); }
    // Size on screen in pixels (size times every ancestor's scale, the root's included).
    glm::vec2 actualSize() const;

    float pivotX() const { return _pivotX; }
    float pivotY() const { return _pivotY; }
    bool pivotAsAnchor() const { return _pivotAsAnchor; }
    void SetPivot(float px, float py, bool asAnchor = false);

    float scaleX() const { return _scaleX; }
    float scaleY() const { return _scaleY; }
    void SetScale(float sx, float sy);
    float rotation() const { return _rotation; }
    void SetRotation(float degrees);

    float alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool visible() const { return _visible; }
    void SetVisible(bool visible);
    // Whether the pages of a controller let the node show (a "display" gear), apart from its
    // own visible flag: it is drawn and touched only when both hold.
    bool displayed() const { return _displayed; }
    void SetDisplayed(bool displayed);
    // On the stage and drawn: this node and every parent up to the root visible and displayed.
    bool shown() const;
    // Drawn without colour (this node and everything under it).
    bool grayed() const { return _grayed; }
    virtual void SetGrayed(bool grayed);
    bool touchable() const { return _touchable; }
    void SetTouchable(bool touchable) { _touchable = touchable; }
    // Whether keys and pads may focus and press the node (buttons may by default; see Focus).
    bool focusable() const { return _focusable; }
    void SetFocusable(bool focusable) { _focusable = focusable; }

    // Text and colour of the kinds that have them (text fields, buttons' titles, shapes, images);
    // the others ignore them. Controllers and transitions set them through these.
    virtual std::string text() const { return {}; }
    virtual void SetText(const std::string& text) { (void)text; }
    virtual Color color() const { return {}; }
    virtual void SetColor(const Color& color) { (void)color; }

    const std::string& layer() const { return _layer; }
    void SetLayer(const std::string& layer);

    // Children with a larger sorting order are drawn above (and hit before) smaller ones.
    int sortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order);

    // Tree.
    Node* parent() const { return _parent; }
    NodeChildren children() const { return NodeChildren(_children); }
    int numChildren() const { return static_cast<int>(_children.size()); }
    // Adopts `child`; returns it (null for null).
    Node* AddChild(std::unique_ptr<Node> child);
    Node* AddChildAt(std::unique_ptr<Node> child, int index);
    // Takes a child out and hands it over (null when `child` is not a child of this node).
    [[nodiscard]] std::unique_ptr<Node> RemoveChild(Node* child);
    // The same, keeping the child's type (the pointer is the child itself, so nothing is cast
    // that is not of type T).
    template <class T>
    [[nodiscard]] std::unique_ptr<T> RemoveChild(T* child) {
        std::unique_ptr<Node> owned = RemoveChild(static_cast<Node*>(child));
        return std::unique_ptr<T>(owned ? static_cast<T*>(owned.release()) : nullptr);
    }
    // Every child, in drawing order.
    [[nodiscard]] std::vector<std::unique_ptr<Node>> RemoveChildren();
    [[nodiscard]] std::unique_ptr<Node> RemoveFromParent();
    Node* GetChildAt(int index) const;
    int GetChildIndex(const Node* child) const;  // -1 when not a child
    void SetChildIndex(Node* child, int index);
    // First direct child of that name, or null.
    Node* GetChild(const std::string& name) const;
    // Whether `node` is this node or below it.
    bool IsAncestorOf(const Node* node) const;

    // Coordinates. Local: this node's box, (0, 0) at its top-left corner.
    Affine LocalTransform() const;   // local -> parent
    Affine GlobalTransform() const;  // local -> window pixels
    glm::vec2 LocalToGlobal(glm::vec2 local) const;
    glm::vec2 GlobalToLocal(glm::vec2 global) const;
    // Design units of the root (the stage), y down.
    glm::vec2 LocalToRoot(glm::vec2 local) const;
    glm::vec2 RootToLocal(glm::vec2 rootPoint) const;

    // Makes the node the size of the root and keeps it so when the window resizes; a node that
    // follows its parent's size is resized with it.
    void MakeFullScreen();
    void SetFollowParentSize(bool follow) { _followParentSize = follow; }
    bool followsParentSize() const { return _followParentSize; }
    bool fullScreen() const { return _fullScreen; }

    // Signals.
    Signal<> onPositionChanged;
    Signal<TouchEvent&> onTouchBegin;
    Signal<TouchEvent&> onTouchMove;
    Signal<TouchEvent&> onTouchEnd;
    // A touch that began and ended on this node (or below it) without dragging further than the
    // click tolerance, and that no scrolling list took over.
    Signal<TouchEvent&> onClick;

    // Hit testing: the topmost visible, touchable node under a global point, or null.
    Node* HitTest(glm::vec2 global);
    // Whether a local point is on this node itself (the box by default).
    virtual bool HitTestLocal(glm::vec2 local) const;

    // Drawing (Root calls it for every node on the layer being drawn).
    virtual void Draw(Painter& painter, const Affine& toScreen, float alpha, bool grayed);
    // The window pixels Draw with these paints solid, whatever lies beneath: nothing there needs
    // clearing, and nothing drawn before it there shows. None, unless a kind knows better.
    virtual PixelBox OpaqueBox(const Affine& toScreen, float alpha) const;
    // Places the children where they are drawn this frame; the stage calls it as its walks
    // reach the node, before they reach the children (lists lay out their items).
    virtual void LayOutChildren() {}
    // The share of its alpha a child keeps when drawn (lists fade items at their edges).
    virtual float ChildAlpha(const Node&) const { return 1.0f; }
    // Per-frame work of nodes that animate themselves (lists scrolling).
    virtual void Advance(float dt);
    // What this node (or anything under it) draws changed: the stage redraws where it was drawn
    // last and where it will be drawn. Cheap; call it as often as the state changes.
    void MarkDirty();
    bool dirty() const { return _dirty; }
    // Window pixels this node itself drew in the last frame that drew it (empty: nothing).
    const PixelBox& drawnBox() const { return _drawn; }

    // Free slot for the game's data (list items keep their index here).
    std::any data;

    template <class T>
    T* As() {
        return dynamic_cast<T*>(this);
    }

  protected:
    virtual void OnSizeChanged() {}
    // Whether children are hit-tested (a closed scroll view still passes them).
    virtual bool ChildrenHittable() const { return true; }
    // Clip rectangle for children, in local coordinates; false: no clipping.
    virtual bool ClipRect(glm::vec2& min, glm::vec2& max) const;

    friend class Root;

  private:
    // Sets `field` and marks the node dirty, when the value differs.
    template <class T>
    void Change(T& field, const T& value) {
        if (field == value)
            return;
        field = value;
        MarkDirty();
    }
    Node* HitTestFrom(glm::vec2 global, const Affine& parentToScreen);
    void InsertSorted(std::unique_ptr<Node> child);
    // Where `child` is among the children (end when it is not there).
    std::vector<std::unique_ptr<Node>>::iterator FindChild(const Node* child);
    void NotifyPositionChanged();
    void ParentResized(float dw, float dh);
    // The node and its subtree leave the picture: where they were drawn is redrawn.
    void LeaveStage();

    std::string _name;
    float _x = 0, _y = 0, _z = 0;
    float _width = 0, _height = 0;
    float _pivotX = 0, _pivotY = 0;
    bool _pivotAsAnchor = false;
    float _scaleX = 1, _scaleY = 1;
    float _rotation = 0;
    float _alpha = 1;
    bool _visible = true;
    bool _displayed = true;
    bool _grayed = false;
    bool _touchable = true;
    bool _focusable = false;
    bool _fullScreen = false;
    bool _followParentSize = false;
    std::string _layer = kLayerUI;
    int _sortingOrder = 0;
    Node* _parent = nullptr;
    std::vector<std::unique_ptr<Node>> _children;
    bool _dirty = true;  // a new node has never been drawn
    PixelBox _drawn;
};

}  // namespace gui
