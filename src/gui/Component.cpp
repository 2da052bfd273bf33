/*
 * Stores a component's controllers, transitions and gears, and makes children follow the selected
 * controller page. AddGear captures the child's state as defaults; on each page change ApplyGears
 * lays the page's values over them with Merge and writes the result with ApplyState. A controller
 * must be added before the gears that name it. Gears hold plain pointers, so a child must outlive
 * any page change that reaches its gear.
 */
#include "gui/Component.h"

namespace gui {

Component::Component() = default;
Component::~Component() = default;

Controller* Component::GetController(const std::string& name) const {
    for (const auto& c : _controllers) {
        if (c->name() == name)
            return c.get();
    }
    return nullptr;
}

Transition* Component::GetTransition(const std::string& name) const {
    for (const auto& t : _transitions) {
        if (t->name() == name)
            return t.get();
    }
    return nullptr;
}

Controller* Component::AddController(std::string name, std::vector<std::string> pages) {
    // Each controller has its own allocation, so the pointers held by gears and callers stay valid
    // when the vector grows.
    _controllers.push_back(std::make_unique<Controller>(this, std::move(name), std::move(pages)));
    Controller* c = _controllers.back().get();
    // Subscribed before the pointer is returned, so the caller cannot add a listener ahead of this
    // one.
    c->onChanged.Add([this](Controller* changed) { ApplyGears(changed); });
    return c;
}

Transition* Component::AddTransition(const TransitionDef& def) {
    _transitions.push_back(std::make_unique<Transition>(this, def));
    return _transitions.back().get();
}

void Component::AddGear(Node* child, const GearDef& gear) {
    Controller* controller = GetController(gear.controller);
    if (!child || !controller)
        return;
    // Capture has to run before ApplyState below, or the first page's values would be stored as
    // the defaults.
    _gears.push_back({child, controller, gear, Capture(child, gear)});
    const BoundGear& g = _gears.back();
    auto page = g.def.pages.find(controller->selectedPage());
    ApplyState(child, Merge(g.defaults, page == g.def.pages.end() ? nullptr : &page->second));
}

GearState Component::Merge(const GearState& defaults, const GearState* page) {
    if (!page)
        return defaults;
    // With defaults of alpha 1 and xy (10, 20), a page that sets only alpha 0.5 yields alpha 0.5
    // at (10, 20).
    GearState s = defaults;
    if (page->visible)
        s.visible = page->visible;
    if (page->display)
        s.display = page->display;
    if (page->text)
        s.text = page->text;
    if (page->color)
        s.color = page->color;
    if (page->xy)
        s.xy = page->xy;
    if (page->alpha)
        s.alpha = page->alpha;
    if (page->grayed)
        s.grayed = page->grayed;
    return s;
}

GearState Component::Capture(Node* child, const GearDef& def) {
    GearState s;
    // Collects the properties set by any page, so leaving that page can restore them. Those no
    // page sets stay empty, and ApplyState leaves them alone.
    for (const auto& [page, state] : def.pages) {
        if (state.visible)
            s.visible = child->visible();
        if (state.display)
            s.display = child->displayed();
        if (state.text)
            s.text = child->text();
        if (state.color)
            s.color = child->color();
        if (state.xy)
            s.xy = child->xy();
        if (state.alpha)
            s.alpha = child->alpha();
        if (state.grayed)
            s.grayed = child->grayed();
    }
    return s;
}

void Component::ApplyState(Node* child, const GearState& s) {
    if (s.visible)
        child->SetVisible(*s.visible);
    if (s.display)
        child->SetDisplayed(*s.display);
    if (s.text)
        child->SetText(*s.text);
    if (s.color)
        child->SetColor(*s.color);
    if (s.xy)
        child->SetXY(s.xy->x, s.xy->y);
    if (s.alpha)
        child->SetAlpha(*s.alpha);
    if (s.grayed)
        child->SetGrayed(*s.grayed);
}

void Component::ApplyGears(Controller* controller) {
    for (const BoundGear& g : _gears) {
        if (g.controller != controller)
            continue;
        auto page = g.def.pages.find(controller->selectedPage());
        ApplyState(g.child, Merge(g.defaults, page == g.def.pages.end() ? nullptr : &page->second));
    }
}

Node* Component::GetChildByPath(const std::string& path) const {
    const Node* node = this;
    size_t start = 0;
    while (node) {
        // For "panel.btn_ok" the first dot is at 5, so "panel" is looked up first and the search
        // goes on from 6. At the last name dot is npos, and substr takes the rest of the text.
        const size_t dot = path.find('.', start);
        Node* next = node->GetChild(path.substr(start, dot - start));
        if (dot == std::string::npos)
            return next;
        node = next;
        start = dot + 1;
    }
    return nullptr;
}

bool Component::HitTestLocal(glm::vec2 local) const {
    return _opaque && Node::HitTestLocal(local);
}

}  // namespace gui
