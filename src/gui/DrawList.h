#pragma once
// One layer's drawing in order: each node to draw with the transform, alpha and grey it is drawn
// with, and the clips pushed and popped around them. Before it is drawn, MarkHidden marks the
// nodes whose whole last drawing lies inside what an opaque node drawn after them paints solid:
// none of their pixels would show (a dialog's panel over the screen beneath it), so they are left
// out. Their last drawn box stays theirs, so a later change over them still redraws them. What
// the others would draw under those covers is left out too (see Painter::SetCovered).
#include <SDL_rect.h>

#include <span>
#include <vector>

#include "gui/Affine.h"
#include "gui/PixelBox.h"

namespace gui {

class Node;

class DrawList {
  public:
    struct Item {
        enum class Kind { Draw, PushClip, PopClip };
        Kind kind = Kind::Draw;
        Node* node = nullptr;
        Affine toScreen;
        float alpha = 1;
        bool grayed = false;
        SDL_Rect clip{};         // a pushed clip
        PixelBox within;         // where the clips around a drawn node let it paint
        bool moved = false;      // its last drawn box no longer says where it is
        bool hidden = false;     // painted over whole by what is drawn after it
        size_t coversAfter = 0;  // how many of the covers the nodes after it paint
    };

    void Clear();
    // `moved`: the node changed since its last drawn box was taken (it is then never hidden).
    void Add(Node* node, const Affine& toScreen, float alpha, bool grayed, bool moved);
    void PushClip(const SDL_Rect& clip);
    void PopClip();
    void MarkHidden();
    const std::vector<Item>& items() const { return _items; }
    // What the nodes after `item` paint solid (after MarkHidden).
    std::span<const PixelBox> CoversAfter(const Item& item) const {
        return {_covers.data(), item.coversAfter};
    }

  private:
    std::vector<Item> _items;
    std::vector<PixelBox> _clips;  // the clips in force, each within the one before
    std::vector<PixelBox> _covers;
};

}  // namespace gui
