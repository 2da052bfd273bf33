#include "screens/FirstVisitGuide.h"

#include <memory>

#include <glm/common.hpp>

#include "gui/List.h"
#include "gui/Shape.h"
#include "screens/GuideSpotlight.h"

void FirstVisitGuide::Attach(gui::Node* overlay, gui::List* list) {
    _overlay = overlay;
    if (!_overlay)
        return;
    CutHole();
    if (!_spot || !list)
        return;
    _overlayAt = {_overlay->x(), _overlay->y()};
    _spotAt = {_spot->x(), _spot->y()};
    _list = list;
    _list->onScroll.Add([this] { Follow(); });
}

void FirstVisitGuide::CutHole() {
    // The layout's plain shade gives size and colour; the hole takes the ring's rounded shape,
    // a little inside it so that the ring covers the hole's edge.
    auto* shade = dynamic_cast<gui::Shape*>(_overlay->GetChild("shade"));
    auto* ring = dynamic_cast<gui::Shape*>(_overlay->GetChild("hole_ring"));
    if (!shade || !ring)
        return;
    constexpr float kUnderRing = 2;
    auto spot = std::make_unique<GuideSpotlight>();
    spot->SetName("spotlight");
    spot->SetXY(shade->x(), shade->y());
    spot->SetSize(shade->width(), shade->height());
    if (shade->fullScreen())
        spot->MakeFullScreen();  // however tall the screen
    spot->SetTouchable(false);
    spot->SetColor(shade->color());
    _hole = {ring->x() - shade->x() + kUnderRing, ring->y() - shade->y() + kUnderRing,
             ring->width() - 2 * kUnderRing, ring->height() - 2 * kUnderRing};
    _holeRadius = ring->cornerRadius() - kUnderRing;
    spot->SetHole(_hole, _holeRadius);
    const int index = _overlay->GetChildIndex(shade);
    _spot = static_cast<GuideSpotlight*>(_overlay->AddChild(std::move(spot)));
    _overlay->SetChildIndex(_spot, index);
    shade->SetVisible(false);
}

void FirstVisitGuide::Follow() {
    // The overlay moves with the card (the hand's own pointing plays inside it); the shade moves
    // back by as much, so it stays over the whole screen.
    const float scroll = _list->scrollPos();
    const glm::vec2 by = _list->vertical() ? glm::vec2{0, -scroll} : glm::vec2{-scroll, 0};
    _overlay->SetXY(_overlayAt.x + by.x, _overlayAt.y + by.y);
    _spot->SetXY(_spotAt.x - by.x, _spotAt.y - by.y);
    const float alpha = _list->numItems() > 0 ? _list->ChildAlpha(*_list->GetChildAt(0)) : 1.0f;
    for (gui::Node* part : _overlay->children())
        if (part != _spot)
            part->SetAlpha(alpha);
    // The card shows only inside the list's view, and so does the hole.
    const glm::vec2 viewMin = _spot->GlobalToLocal(_list->LocalToGlobal({0, 0}));
    const glm::vec2 viewMax =
        _spot->GlobalToLocal(_list->LocalToGlobal({_list->width(), _list->height()}));
    const glm::vec2 lo = glm::max(glm::vec2{_hole.x, _hole.y} + by, viewMin);
    const glm::vec2 hi = glm::min(glm::vec2{_hole.x + _hole.z, _hole.y + _hole.w} + by, viewMax);
    const bool open = alpha > 0 && hi.x > lo.x && hi.y > lo.y;
    _spot->SetHole(open ? glm::vec4{lo, hi - lo} : glm::vec4{0, 0, 0, 0}, _holeRadius);
}
