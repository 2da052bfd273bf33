#include "gui/DrawList.h"

#include <algorithm>
#include <climits>

#include "gui/Node.h"

namespace gui {

namespace {

// Smaller covers hide little and would only lengthen every node's search.
constexpr long long kLeastCover = 32 * 32;

constexpr PixelBox kUnclipped{INT_MIN / 4, INT_MIN / 4, INT_MAX / 4, INT_MAX / 4};

}  // namespace

void DrawList::Clear() {
    _items.clear();
    _clips.clear();
}

void DrawList::Add(Node* node, const Affine& toScreen, float alpha, bool grayed, bool moved) {
    Item item;
    item.node = node;
    item.toScreen = toScreen;
    item.alpha = alpha;
    item.grayed = grayed;
    item.moved = moved;
    item.within = _clips.empty() ? kUnclipped : _clips.back();
    _items.push_back(item);
}

void DrawList::PushClip(const SDL_Rect& clip) {
    Item item;
    item.kind = Item::Kind::PushClip;
    item.clip = clip;
    _items.push_back(item);
    const PixelBox box = PixelBox::Of(clip);
    _clips.push_back(_clips.empty() ? box : _clips.back().Intersect(box));
}

void DrawList::PopClip() {
    Item item;
    item.kind = Item::Kind::PopClip;
    _items.push_back(item);
    _clips.pop_back();
}

// From the last node back: each node is hidden by the covers of the nodes after it, then adds
// its own.
void DrawList::MarkHidden() {
    _covers.clear();
    for (auto it = _items.rbegin(); it != _items.rend(); ++it) {
        if (it->kind != Item::Kind::Draw)
            continue;
        it->coversAfter = _covers.size();
        const PixelBox& drawn = it->node->drawnBox();
        it->hidden = !it->moved && !drawn.empty() &&
                     std::any_of(_covers.begin(), _covers.end(),
                                 [&](const PixelBox& c) { return c.Contains(drawn); });
        if (it->hidden)
            continue;
        const PixelBox cover = it->node->OpaqueBox(it->toScreen, it->alpha).Intersect(it->within);
        if (cover.area() >= kLeastCover)
            _covers.push_back(cover);
    }
}

}  // namespace gui
