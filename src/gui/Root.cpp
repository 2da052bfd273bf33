/*
 * Runs the UI stage through three engine hooks: the update hook reads input and advances timers,
 * transitions and nodes; the damage hook works out which pixels changed; the render hook draws
 * that part. The passes share state kept between frames: each node's dirty flag and last drawn
 * box, the accumulated damage, and the post-effect's cached texture. Damage has to be reported
 * before rendering, because a partial frame picks its nodes by the boxes stored then. Presses are
 * kept per finger as chains of nodes, and are looked up again after listeners run, since a
 * listener may change them.
 */
#include "gui/Root.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Due.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Teardown.h"
#include "engine/Time.h"
#include "gui/List.h"
#include "gui/Painter.h"
#include "gui/Timers.h"
#include "gui/Transition.h"
#include "gui/Window.h"

namespace gui {

void RegisterRootInstance(Root* root);

namespace {

// Shares the press list with real fingers, so this id must not be one a touch can have.
constexpr int kKeyFinger = -1;  // the press of a key on the focused node

// Descends through nodes that are not full-screen too, so a full-screen node nested below an
// ordinary one is also resized.
void ResizeFullScreen(Node* node, float w, float h) {
    for (Node* child : node->children()) {
        if (child->fullScreen())
            child->SetSize(w, h);
        ResizeFullScreen(child, w, h);
    }
}

// All four corners are transformed because a rotation can make any of them the extreme one.
// Rounding goes outward: x from 10.2 to 20.1 gives x 10 and width 11, so partly covered pixels are
// included.
SDL_Rect ScreenBounds(const Affine& t, glm::vec2 min, glm::vec2 max) {
    const glm::vec2 corners[4] = {t.Apply(min), t.Apply({max.x, min.y}), t.Apply(max),
                                  t.Apply({min.x, max.y})};
    float x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const glm::vec2& c : corners) {
        x0 = std::min(x0, c.x), y0 = std::min(y0, c.y);
        x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    }
    const int ix = static_cast<int>(std::floor(x0)), iy = static_cast<int>(std::floor(y0));
    return {ix, iy, static_cast<int>(std::ceil(x1)) - ix, static_cast<int>(std::ceil(y1)) - iy};
}

}  // namespace

Root& Root::I() {
    static Root* root = nullptr;
    if (!root) {
        root = new Root();
        // The pointer is cleared after the delete, so a call to I() made while the destructor runs
        // still gets this object instead of building a second stage.
        engine::Teardown::Record([] {
            delete root;
            root = nullptr;
        });
    }
    return *root;
}

Root::Root() {
    SetName("GRoot");
    _layers = {{kLayerUI, true}, {kLayerUIPop, false}};
    // At the design size this gives scale 1 and offset 0, so the stage has a usable layout before
    // the first window size is read.
    SetScreenSize(static_cast<int>(kDesignWidth), static_cast<int>(kDesignHeight));
    RegisterRootInstance(this);
}

Root::~Root() {
    // Nodes freed from here on (our children) must not reach a stage that is going.
    RegisterRootInstance(nullptr);
    // Shown windows go back to their slots, which hold them beyond the stage.
    for (Window* window : windows())
        if (window->keeper())
            window->keeper()->TakeBack();
    // The hooks capture this object, so they must be gone before it is.
    Detach();
    Timers::Clear();
    if (_target && _targetOwner)
        SDL_DestroyTexture(_target);
}

void Root::Attach() {
    // The update hook's id doubles as the attached flag: below zero means detached. A second call
    // therefore adds no second set of hooks.
    if (_updateHook >= 0)
        return;
    auto& engine = engine::Engine::I();
    _updateHook = engine.AddHook(
        engine::Engine::Stage::Update,
        [this] {
            ReadInput();
            Update(engine::Time::deltaTime());
        },
        true);
    _damageHook = engine.AddHook(engine::Engine::Stage::Damage, [this] { ReportDamage(); });
    _renderHook = engine.AddHook(engine::Engine::Stage::Render, [this] {
        auto& engine = engine::Engine::I();
        // Empty damage means nothing on the frame changed, and the previous picture is left as it
        // is.
        const SDL_Rect damage = engine.damage();
        if (SDL_RectEmpty(&damage))
            return;
        const PixelBox region = PixelBox::Of(damage);
        Render(engine.renderer(), engine.frameSurface(), &region);
    });
    engine.SetCoverTest([this] { return CoversScreen(); });
}

void Root::Detach() {
    if (_updateHook < 0)
        return;
    engine::Engine::I().RemoveHook(_updateHook);
    engine::Engine::I().RemoveHook(_damageHook);
    engine::Engine::I().RemoveHook(_renderHook);
    engine::Engine::I().SetCoverTest(nullptr);
    _updateHook = _damageHook = _renderHook = -1;
}

// Fits by the tighter side, then hands spare height to the stage and leaves spare width as bars. A
// 750 x 1600 window gives scale 1 and a stage 1600 units high; 1500 x 1334 also gives scale 1, but
// the width is held to 750 and x becomes 375. Sizes of zero or less keep the previous fit.
void Root::SetScreenSize(int widthPx, int heightPx) {
    if (widthPx <= 0 || heightPx <= 0)
        return;
    _screenW = widthPx, _screenH = heightPx;
    _scale = std::min(widthPx / kDesignWidth, heightPx / kDesignHeight);
    SetScale(_scale, _scale);
    const float units = std::min(widthPx / _scale, kDesignWidth);
    // Floored so that the column starts on a whole pixel.
    SetXY(std::floor((widthPx - units * _scale) * 0.5f), 0);
    SetSize(units, heightPx / _scale);
    ResizeFullScreen(this, width(), height());
    _whole = true;
}

void Root::Update(float dt) {
    Timers::Update(dt);
    // Advancing a transition may add or remove others, so the walk uses a copy. The search in the
    // live list skips one removed meanwhile without touching it; one added during the walk first
    // advances on the next update.
    std::vector<Transition*> playing = _playing;
    for (Transition* t : playing) {
        if (std::find(_playing.begin(), _playing.end(), t) != _playing.end())
            t->Advance(dt);
    }
    // Runs over the live list after all advancing, so transitions that have just ended are not
    // asked. ReportDue must not change the list.
    for (const Transition* t : _playing) t->ReportDue();
    AdvanceTree(this, dt);
}

void Root::AdvanceTree(Node* node, float dt) {
    node->Advance(dt);
    // Copy: a list that builds items while scrolling must not invalidate the walk.
    if (node->children().empty())
        return;
    const NodeChildren now = node->children();
    const std::vector<Node*> children(now.begin(), now.end());
    for (Node* child : children) AdvanceTree(child, dt);
}

void Root::ReadInput() {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    // The new size is applied before the touches, so they are tested against the layout of the
    // current window.
    if (w > 0 && h > 0 && (w != _screenW || h != _screenH))
        SetScreenSize(w, h);
    for (const engine::Touch& t : engine::Input::touches()) {
        if (t.phase == engine::TouchPhase::Stationary)
            continue;
        // Input has y growing upward from the bottom edge, the stage has it growing down: at
        // height 1000, y 900 becomes 100.
        DispatchTouch(t.fingerId, t.phase, {t.position.x, static_cast<float>(h) - t.position.y});
    }
    for (const engine::WheelTurn& turn : engine::Input::wheelTurns())
        DispatchWheel({turn.position.x, static_cast<float>(h) - turn.position.y}, turn.delta,
                      turn.mods);
    _focus.Update(*this);
}

void Root::BeginKeyPress(Node* node) {
    // There is one key press at a time; an unfinished one gets its end, but no click, before the
    // new one begins.
    if (FindPress(kKeyFinger))
        EndKeyPress(false);
    const glm::vec2 centre = node->LocalToGlobal({node->width() * 0.5f, node->height() * 0.5f});
    Press press{kKeyFinger, centre, {}, true};
    for (Node* n = node; n; n = n->parent()) press.chain.push_back(n);
    // Must be stored before bubbling, because Bubble finds the chain through the finger id.
    _presses.push_back(std::move(press));
    TouchEvent e{kKeyFinger, centre, node, false};
    Bubble(kKeyFinger, &Node::onTouchBegin, e);
}

void Root::EndKeyPress(bool click) {
    Press* press = FindPress(kKeyFinger);
    if (!press)
        return;
    // The chain has at least the pressed node's slot, so front() is valid; that slot is null if
    // the node has been forgotten since.
    TouchEvent e{kKeyFinger, press->start, press->chain.front(), false};
    Bubble(kKeyFinger, &Node::onTouchEnd, e);
    // The end's listeners may have changed the press list, which would leave the earlier pointer
    // dangling, so the press is looked up again.
    press = FindPress(kKeyFinger);
    if (click && press && press->clickable && press->chain.front()) {
        e.target = press->chain.front();  // still there after the end's listeners
        Bubble(kKeyFinger, &Node::onClick, e);
    }
    std::erase_if(_presses, [](const Press& p) { return p.fingerId == kKeyFinger; });
}

// Climbs from the node under the pointer to the first list that scrolls along the turn's axis and
// has content to scroll. With notches (0, 1) a vertical list gets -1, toward the start. With Shift
// and (0, -1) a vertical list gets 0 and is passed over, while a horizontal one gets 1, toward the
// end.
List* Root::DispatchWheel(glm::vec2 position, glm::vec2 notches, int mods) {
    const bool shift = (mods & engine::KeyModShift) != 0;
    for (Node* n = HitTest(position); n; n = n->parent()) {
        auto* list = dynamic_cast<List*>(n);
        if (!list)
            continue;
        // Notches away from the player scroll toward the start; to the right, toward the end.
        const float along =
            list->vertical() ? (shift ? 0.0f : -notches.y) : notches.x - (shift ? notches.y : 0.0f);
        // The scroll range depends on the layout, so pending layout is done before maxScroll is
        // read.
        list->RefreshLayout();
        // Tests the range, not the current position: a list already at its end still takes the
        // turn, and no outer list scrolls instead.
        if (along == 0 || list->maxScroll() <= 0)
            continue;
        list->ScrollByWheel(along * List::kWheelStep);
        return list;
    }
    return nullptr;
}

// The pointer is into a vector, so it holds only until a press is added or erased.
Root::Press* Root::FindPress(int fingerId) {
    for (Press& p : _presses) {
        if (p.fingerId == fingerId)
            return &p;
    }
    return nullptr;
}

// Sends the signal from the pressed node up to the stage. The press is fetched anew for each step
// and the chain is walked by index, since a listener may add or end presses or free nodes. Null
// entries are nodes that have gone and are skipped; the walk ends when the press does or when a
// listener stops the event.
void Root::Bubble(int fingerId, Signal<TouchEvent&> Node::*signal, TouchEvent& e) {
    for (size_t i = 0;; ++i) {
        Press* press = FindPress(fingerId);
        if (!press || i >= press->chain.size())
            return;
        Node* node = press->chain[i];
        if (!node)
            continue;
        (node->*signal).Call(e);
        if (e.stopped)
            return;
    }
}

void Root::DispatchTouch(int fingerId, engine::TouchPhase phase, glm::vec2 position) {
    TouchEvent e{fingerId, position, nullptr, false};
    if (phase == engine::TouchPhase::Began) {
        // A second begin for the same finger means its end was never seen. The old press is
        // cancelled first, so the list holds one press per finger.
        if (FindPress(fingerId))
            DispatchTouch(fingerId, engine::TouchPhase::Canceled, position);
        Node* target = HitTest(position);
        Press press{fingerId, position, {}, true};
        for (Node* n = target; n; n = n->parent()) press.chain.push_back(n);
        _presses.push_back(std::move(press));
        e.target = target;
        Bubble(fingerId, &Node::onTouchBegin, e);
        return;
    }
    Press* press = FindPress(fingerId);
    if (!press)
        return;
    e.target = press->chain.empty() ? nullptr : press->chain.front();
    if (phase == engine::TouchPhase::Moved) {
        const glm::vec2 d = position - press->start;
        // Once lost, the click does not come back, even if the finger returns to its start. The
        // tolerance grows with the scale: at 1.5 it is 30 window pixels.
        if (std::sqrt(d.x * d.x + d.y * d.y) > kClickTolerance * _scale)
            press->clickable = false;
        Bubble(fingerId, &Node::onTouchMove, e);
        return;
    }
    // A cancelled touch gets the end signal as well, so listeners can undo their pressed state;
    // the click below is for Ended alone.
    Bubble(fingerId, &Node::onTouchEnd, e);
    press = FindPress(fingerId);
    if (press && press->clickable && phase == engine::TouchPhase::Ended) {
        Node* hit = HitTest(position);
        // The click goes to the deepest pressed node that is still under the finger.
        auto& chain = press->chain;
        size_t first = chain.size();
        for (size_t i = 0; i < chain.size(); ++i) {
            if (chain[i] && chain[i]->IsAncestorOf(hit)) {
                first = i;
                break;
            }
        }
        // Clears the entries below the node that gets the click, and Bubble skips them. If the
        // finger went down on a button's label and came up on the button beside it, the label's
        // entry becomes null and the click starts at the button. With no match the whole chain is
        // cleared and nobody is clicked.
        for (size_t i = 0; i < first; ++i) chain[i] = nullptr;
        Bubble(fingerId, &Node::onClick, e);
    }
    // The press stays listed until the click has bubbled, as Bubble stops once it cannot find it.
    std::erase_if(_presses, [fingerId](const Press& p) { return p.fingerId == fingerId; });
}

void Root::CancelClick() {
    // Moves and the end are still delivered; the click alone is dropped, for a key press too.
    for (Press& p : _presses) p.clickable = false;
}

Node* Root::touchTarget(int fingerId) const {
    for (const Press& p : _presses) {
        if (p.fingerId == fingerId)
            return p.chain.empty() ? nullptr : p.chain.front();
    }
    return nullptr;
}

void Root::ForgetNode(Node* node) {
    _focus.Forget(node);
    // Entries are set to null, not erased, so the index of a Bubble in progress still points at
    // the right ancestor.
    for (Press& p : _presses) std::replace(p.chain.begin(), p.chain.end(), node, (Node*)nullptr);
}

// The alpha passed in is the product of the ancestors' values; the node's own is multiplied in
// here, so a faint parent can hide a fully opaque child.
bool Root::Drawn(const Node* node, float alpha) const {
    return node->visible() && node->displayed() && alpha * node->alpha() > 0.001f;
}

bool Root::CoversScreen() const {
    // With bars present, Render first fills the area it draws with the bar colour, which already
    // covers it.
    if (x() > 0)
        return true;
    const PixelBox screen = ScreenArea(engine::Engine::I().renderer());
    const Affine base = LocalTransform();
    for (const Node* child : children()) {
        if (CoversScreen(child, base, alpha(), screen))
            return true;
    }
    return false;
}

bool Root::CoversScreen(const Node* node, const Affine& parent, float alpha,
                        const PixelBox& screen) const {
    if (!Drawn(node, alpha))
        return false;
    alpha *= node->alpha();
    const Affine t = parent * node->LocalTransform();
    if (LayerEnabled(node->layer()) && node->OpaqueBox(t, alpha).Contains(screen))
        return true;
    glm::vec2 cmin, cmax;
    // A clipping node's own opaque box was tested above, but its children are not searched: their
    // boxes could reach past the clip and claim pixels they do not paint.
    if (node->ClipRect(cmin, cmax))
        return false;
    for (const Node* child : node->children()) {
        if (CoversScreen(child, t, alpha * node->ChildAlpha(*child), screen))
            return true;
    }
    return false;
}

void Root::DrawAhead(Node& node) {
    Painter measure = Painter::Measure(engine::Engine::I().renderer());
    // Starts from the stage's own transform, so what is built matches the scale the node will have
    // on the stage.
    DrawAheadTree(node, LocalTransform(), alpha(), grayed(), measure);
}

void Root::DrawAheadTree(Node& node, const Affine& parent, float alpha, bool grayed,
                         Painter& measure) const {
    if (!Drawn(&node, alpha))
        return;
    alpha *= node.alpha();
    grayed = grayed || node.grayed();
    const Affine t = parent * node.LocalTransform();
    node.Draw(measure, t, alpha, grayed);
    // The box is thrown away: the node is off the stage, and storing it would claim pixels it has
    // not painted.
    measure.TakeBounds();
    node.LayOutChildren();
    for (Node* child : node.children()) DrawAheadTree(*child, t, alpha, grayed, measure);
}

// Adds a dirty node's old box to the damage, then measures its new one. Dirtiness is passed down
// as forced, because a parent that moves or fades changes its children's pixels though their own
// flags are clear. Without a measuring painter the frame is marked whole instead, and the boxes
// are left to the drawing.
void Root::Gather(Node* node, const Affine& parent, float alpha, bool grayed, bool forced,
                  Painter* measure) {
    const bool dirty = forced || node->_dirty;
    node->_dirty = false;
    if (dirty) {
        AddDamage(node->_drawn, node->layer());
        node->_drawn = {};
    }
    if (!Drawn(node, alpha)) {
        // The walk stops at a node that is not drawn. If it has just changed, its children may
        // still hold boxes from when it was shown, and they give these up here.
        if (dirty) {
            for (Node* child : node->children()) child->LeaveStage();
        }
        return;
    }
    alpha *= node->alpha();
    grayed = grayed || node->grayed();
    const Affine t = parent * node->LocalTransform();
    if (dirty && LayerEnabled(node->layer())) {
        if (measure) {
            node->Draw(*measure, t, alpha, grayed);
            node->_drawn = measure->TakeBounds();
            AddDamage(node->_drawn, node->layer());
        } else {
            _whole = true;  // its new box comes from drawing it
        }
    }
    // Children are laid out before the walk, so they are measured at their current places.
    node->LayOutChildren();
    glm::vec2 cmin, cmax;
    const bool clip = measure && node->ClipRect(cmin, cmax) && !node->children().empty();
    // The clip also cuts the measured boxes, so content scrolled out of view adds no damage.
    if (clip)
        measure->PushClip(ScreenBounds(t, cmin, cmax));
    for (Node* child : node->children()) Gather(child, t, alpha, grayed, dirty, measure);
    if (clip)
        measure->PopClip();
}

void Root::AddDamage(const PixelBox& box, const std::string& layer) {
    if (box.empty())
        return;
    _damage.Add(box);
    // Reached for boxes that are not empty, so a change that touches no pixels does not count
    // against the effect's layer.
    if (layer == kLayerUI)
        _effectLayerChanged = true;
}

void Root::ReportDamage() {
    auto& engine = engine::Engine::I();
    PostEffect* effect = LayerEffect(kLayerUI);
    const bool post = effect && effect->enabled && LayerEnabled(kLayerUI);
    // Switching the effect on or off changes pixels that no dirty node accounts for, so the frame
    // is redrawn whole.
    if (post != _postWas)
        _whole = true, _postWas = post;
    if (_changed) {
        // Cleared before the walk, so a change marked while laying out children is kept for the
        // next frame.
        _changed = false;
        // Where the frame is drawn whole anyway, new boxes come from the drawing itself.
        const bool measure = engine.partialRedraw() && !_whole;
        Painter painter = Painter::Measure(engine.renderer());
        const Affine base = LocalTransform();
        // A change of the stage itself (its scale and place on a new screen size) moves every
        // node: their last drawn boxes no longer say where they are.
        const bool moved = std::exchange(_dirty, false);
        for (Node* child : children())
            Gather(child, base, alpha(), grayed(), moved, measure ? &painter : nullptr);
    }
    // The focus ring is drawn over the layers, where its node is.
    PixelBox ring;
    if (_focus.ringShown()) {
        Painter painter = Painter::Measure(engine.renderer());
        _focus.Draw(painter, _scale);
        ring = painter.TakeBounds();
    }
    // The ring is measured on each call and compared with the last box. When it moves, both places
    // are damaged: the old to erase it, the new to draw it.
    if (!(ring == _ringDrawn)) {
        _damage.Add(_ringDrawn);
        _damage.Add(ring);
        _ringDrawn = ring;
    }
    if (_whole || (post && _effectLayerChanged))
        engine.Invalidate();
    else if (!_damage.empty())
        engine.Invalidate(_damage.rect());
    // Reset once the engine has been told; what is marked from here on belongs to the next report.
    _whole = _effectLayerChanged = false;
    _damage = {};
}

void Root::Render(SDL_Renderer* renderer, SDL_Surface* canvas, const PixelBox* region) {
    if (!renderer)
        return;
    PostEffect* effect = LayerEffect(kLayerUI);
    const bool post = effect && effect->enabled && LayerEnabled(kLayerUI);
    // What the target holds may be out of date by the time the effect is used again, so it has to
    // run anew then.
    if (!post)
        _targetHolds = false;
    // The frame's memory may be larger than the screen (a window drawn by our own rasteriser).
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    const PixelBox screen = ScreenArea(renderer);
    // A region that covers the whole screen is treated as no region, which spares testing each
    // node against it.
    const PixelBox* part = region && !(screen.Intersect(*region) == screen) ? region : nullptr;
    const bool larger = w > screen.x1 || h > screen.y1;
    // The clip is the damaged part if there is one, otherwise the screen when the frame's memory
    // is larger, otherwise none.
    const PixelBox* clip = part ? part : larger ? &screen : nullptr;
    const SDL_Rect partRect = clip ? clip->rect() : SDL_Rect{0, 0, 0, 0};
    if (x() > 0)
        ClearToBars(renderer, clip ? &partRect : nullptr);
    std::vector<const std::string*> direct;  // the layers drawn straight into the frame
    for (const Layer& layer : _layers) {
        if (!layer.enabled)
            continue;
        if (post && layer.name == kLayerUI) {
            _region = nullptr;  // the effect's layer is drawn whole into its target
            if (clip)
                SDL_RenderSetClipRect(renderer, &partRect);
            // If the effect cannot run, the layer falls through to the directly drawn ones and
            // appears without it.
            if (DrawThroughEffect(renderer, effect))
                continue;
        }
        direct.push_back(&layer.name);
    }
    // One list for them all: what a later layer paints over is left out of the earlier ones.
    _region = part;
    // Filled after the loop above, because drawing through the effect uses this same list and
    // clears it.
    _drawList.Clear();
    for (const std::string* layer : direct) ListAll(*layer);
    if (clip)
        SDL_RenderSetClipRect(renderer, &partRect);
    {
        Painter painter = canvas ? Painter(renderer, canvas) : Painter(renderer);
        if (clip)
            painter.SetRegion(*clip);
        DrawListed(painter);
    }
    if (_focus.ringShown()) {
        Painter painter = canvas ? Painter(renderer, canvas) : Painter(renderer);
        if (clip)
            painter.SetRegion(*clip);
        _focus.Draw(painter, _scale);
    }
    // This may point at the caller's box, which need not outlive the call, so it must not be kept.
    _region = nullptr;
    SDL_RenderSetClipRect(renderer, nullptr);
}

void Root::DrawAll(Painter& painter, const std::string& layer) {
    _drawList.Clear();
    ListAll(layer);
    DrawListed(painter);
}

void Root::ListAll(const std::string& layer) {
    const Affine base = LocalTransform();
    const bool column = x() > 0;  // nothing spills over the bars
    if (column)
        _drawList.PushClip(ScreenBounds(base, {0, 0}, {width(), height()}));
    // The stage's own dirty flag is passed on: if it has moved since the last gathering, the boxes
    // stored below it are stale.
    for (Node* child : children()) ListLayer(child, base, alpha(), grayed(), _dirty, layer);
    if (column)
        _drawList.PopClip();
}

void Root::DrawListed(Painter& painter) {
    // Needs the complete list, since a node is hidden by what comes after it.
    _drawList.MarkHidden();
    // In a partial frame a node is drawn only where it meets the damage; its box is then its
    // whole drawing's, kept for the next frames.
    for (const DrawList::Item& item : _drawList.items()) {
        switch (item.kind) {
            case DrawList::Item::Kind::PushClip:
                painter.PushClip(item.clip);
                break;
            case DrawList::Item::Kind::PopClip:
                painter.PopClip();
                break;
            case DrawList::Item::Kind::Draw:
                if (item.hidden)
                    break;
                painter.SetCovered(_drawList.CoversAfter(item));
                // Empties the painter's bounds, so the box taken after drawing is this node's
                // alone.
                painter.TakeBounds();
                item.node->Draw(painter, item.toScreen, item.alpha, item.grayed);
                item.node->_drawn = painter.TakeBounds();
                break;
        }
    }
    // The last node's covered area must not cut what is drawn with this painter next.
    painter.SetCovered({});
}

PixelBox Root::ScreenArea(SDL_Renderer* renderer) {
    int w = engine::Screen::width(), h = engine::Screen::height();
    if (w <= 0 || h <= 0)
        SDL_GetRendererOutputSize(renderer, &w, &h);
    return {0, 0, w, h};
}

// Draws the layer into a probe first, which yields a fingerprint of its content. If it equals the
// stored one, the cached texture is copied to the frame and the effect does not run.
bool Root::DrawThroughEffect(SDL_Renderer* renderer, PostEffect* effect) {
    Painter probe = Painter::Probe(renderer);
    DrawAll(probe, kLayerUI);
    if (!probe.drewAnything()) {
        _targetHolds = false;
        return true;  // the effect of an empty layer is the cleared frame it starts from
    }
    const PixelBox screen = ScreenArea(renderer);
    const int w = screen.x1, h = screen.y1;
    if (_targetOwner != renderer || _targetW != w || _targetH != h) {
        // A texture belongs to the renderer that made it, and SDL frees it along with that
        // renderer, so one from another renderer is not destroyed here.
        if (_target && _targetOwner == renderer)
            SDL_DestroyTexture(_target);
        _target =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        // Recorded even when creation fails, so a failed target is not tried again until the
        // renderer or the size changes.
        _targetOwner = renderer, _targetW = w, _targetH = h;
        _targetHolds = false;
    }
    if (!_target)
        return false;
    if (!_targetHolds || _targetPrint != probe.fingerprint()) {
        if (SDL_SetRenderTarget(renderer, _target) != 0)
            return false;
        // The target starts from the bar colour, as the frame does, so the effect works on an
        // opaque picture.
        ClearToBars(renderer);
        {
            Painter painter(renderer);
            DrawAll(painter, kLayerUI);
        }
        effect->Apply(renderer, _target);
        SDL_SetRenderTarget(renderer, nullptr);
        _targetHolds = true;
        _targetPrint = probe.fingerprint();
    }
    // The copy replaces the frame's pixels instead of blending with what is there.
    SDL_SetTextureBlendMode(_target, SDL_BLENDMODE_NONE);
    const SDL_Rect to = screen.rect();
    SDL_RenderCopy(renderer, _target, nullptr, &to);
    return true;
}

void Root::ClearToBars(SDL_Renderer* renderer, const SDL_Rect* area) const {
    // Rounds to the nearest step: 0.89 gives 226.95 and so 227.
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(v * 255)); };
    SDL_SetRenderDrawColor(renderer, byte(kBarColor.r), byte(kBarColor.g), byte(kBarColor.b), 255);
    if (!area) {
        SDL_RenderClear(renderer);
        return;
    }
    // SDL_RenderClear ignores the clip and would wipe the whole frame, so a part is filled as a
    // rectangle, with blending off.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer, area);
}

void Root::ListLayer(Node* node, const Affine& parent, float alpha, bool grayed, bool moved,
                     const std::string& layer) {
    if (!node->visible() || !node->displayed())
        return;
    alpha *= node->alpha();
    if (alpha <= 0.001f)
        return;
    grayed = grayed || node->grayed();
    const Affine t = parent * node->LocalTransform();
    moved = moved || node->_dirty;
    // The layer and region tests concern this node alone. Its children are visited either way, as
    // they may be on another layer or reach outside its box.
    if (node->layer() == layer && (!_region || node->_drawn.Overlaps(*_region)))
        _drawList.Add(node, t, alpha, grayed, moved);
    node->LayOutChildren();
    if (node->children().empty())
        return;
    glm::vec2 cmin, cmax;
    const bool clip = node->ClipRect(cmin, cmax);
    if (clip)
        _drawList.PushClip(ScreenBounds(t, cmin, cmax));
    for (Node* child : node->children())
        ListLayer(child, t, alpha * node->ChildAlpha(*child), grayed, moved, layer);
    if (clip)
        _drawList.PopClip();
}

bool Root::HasLayer(const std::string& name) const {
    return std::any_of(_layers.begin(), _layers.end(),
                       [&](const Layer& l) { return l.name == name; });
}

void Root::EnableLayer(const std::string& name, bool enabled) {
    for (Layer& l : _layers) {
        // Setting the value it already has costs no redraw, and an unknown name changes nothing.
        if (l.name == name && l.enabled != enabled)
            l.enabled = enabled, _whole = true;
    }
}

bool Root::LayerEnabled(const std::string& name) const {
    for (const Layer& l : _layers) {
        if (l.name == name)
            return l.enabled;
    }
    return false;
}

void Root::SetLayerEffect(const std::string& name, PostEffect* effect) {
    for (Layer& l : _layers) {
        if (l.name == name && l.effect != effect)
            l.effect = effect, _whole = true;
    }
}

PostEffect* Root::LayerEffect(const std::string& name) const {
    for (const Layer& l : _layers) {
        if (l.name == name)
            return l.effect;
    }
    return nullptr;
}

void Root::ShowWindow(Window* window) {
    if (!window || window->parent() == this)
        return;
    // Ownership passes from the slot to the stage here, and back again through TakeBack.
    std::unique_ptr<Window> owned = window->keeper() ? window->keeper()->Lend() : nullptr;
    if (!owned) {
        engine::Log::Write(engine::LogLevel::Error,
                           "window \"" + window->name() + "\" shown without a slot holding it");
        return;
    }
    AddChild(std::move(owned));
    // A resize while it was hidden did not reach it.
    ResizeFullScreen(window, width(), height());
    if (!window->_inited) {
        // Set before the call, so OnInit does not run twice if it hides and shows the window
        // again.
        window->_inited = true;
        window->OnInit();
    }
    window->DoShowAnimation();
}

void Root::HideWindow(Window* window) {
    if (window && window->parent() == this)
        window->DoHideAnimation();
}

void Root::HideWindowImmediately(Window* window) {
    if (!window || window->parent() != this || !window->keeper())
        return;
    // The slot owns the window again before OnHide runs, so OnHide finds it already off the stage.
    window->keeper()->TakeBack();
    window->OnHide();
}

const std::vector<Window*> Root::windows() const {
    // A fresh list in drawing order, lowest first, so callers can show or hide windows while
    // walking it.
    std::vector<Window*> out;
    for (Node* child : children()) {
        if (auto* w = dynamic_cast<Window*>(child))
            out.push_back(w);
    }
    return out;
}

Window* Root::topModal() const {
    // Later children are drawn on top, so the search runs from the end.
    for (auto it = children().rbegin(); it != children().rend(); ++it) {
        auto* w = dynamic_cast<Window*>(*it);
        if (w && w->modal() && w->visible() && w->displayed())
            return w;
    }
    return nullptr;
}

void Root::AddPlaying(Transition* t) {
    // No check for duplicates is made: a transition added twice would be advanced twice per
    // update, while RemovePlaying drops all its entries.
    _playing.push_back(t);
    engine::Due::NextFrame();
}

void Root::RemovePlaying(Transition* t) {
    std::erase(_playing, t);
}

bool Root::HitTestLocal(glm::vec2) const {
    return true;
}

}  // namespace gui
