/*
 * Runs one simulated advert as a full-screen component under the UI root. Opening one replaces any
 * advert still showing; each Advance then moves the clock, grants the reward when a rewarded
 * advert reaches its end, and lets Refresh derive from the time left which controls are visible.
 * The buttons and the back key all end in Close, which detaches the advert at once, leaves its
 * destruction to the main thread queue and then tells the caller. The global pointer does not own
 * the advert, so its destructor clears it.
 */
#include "sdk/services/AdOverlay.h"

#include <cmath>

#include "engine/Due.h"
#include "gui/Button.h"
#include "gui/Root.h"
#include "gui/Shape.h"
#include "gui/Text.h"
#include "sdk/services/MainThreadQueue.h"
#include "sdk/services/SimUi.h"

namespace services {

using simui::MakeEllipse;
using simui::MakeRect;
using simui::MakeText;

namespace {

AdOverlay* g_overlay = nullptr;  // the advert shown; the stage owns it

}  // namespace

AdOverlay& AdOverlay::Open(const Options& options, std::function<void()> onReward,
                           std::function<void()> onClosed) {
    // A replaced advert is destroyed right here without passing through Close, so its onClosed
    // does not run.
    if (AdOverlay* old = Current())
        old->RemoveFromParent().reset();
    g_overlay = static_cast<AdOverlay*>(gui::Root::I().AddChild(
        std::make_unique<AdOverlay>(options, std::move(onReward), std::move(onClosed))));
    simui::FollowTopLayer(g_overlay);
    return *g_overlay;
}

AdOverlay* AdOverlay::Current() {
    // A closed advert has no parent but lives on until the queue frees it, with g_overlay still
    // pointing at it. The parent test keeps it from counting as the current one.
    return g_overlay && g_overlay->parent() ? g_overlay : nullptr;
}

bool AdOverlay::TakeBackKey() {
    AdOverlay* ad = Current();
    if (!ad)
        return false;
    // Either visible button means that closing is allowed now. The key is reported as taken even
    // when neither shows, so the caller can tell that an advert was in the way.
    if (ad->_skip->visible() || ad->_close->visible())
        ad->Close();
    return true;
}

// The order in the body matters: Build lays out from width() and height(), so the full-screen size
// comes first, and Refresh uses the child pointers that Build sets.
AdOverlay::AdOverlay(const Options& options, std::function<void()> onReward,
                     std::function<void()> onClosed)
    : _options(options),
      _onReward(std::move(onReward)),
      _onClosed(std::move(onClosed)),
      _remaining(options.length) {
    SetName("AdOverlay");
    SetSortingOrder(kSortingOrder);
    MakeFullScreen();
    Build();
    Refresh();
}

AdOverlay::~AdOverlay() {
    // onClosed may open another advert before the queue frees this one. Without the comparison,
    // the late destructor would wipe the pointer to the new advert.
    if (g_overlay == this)
        g_overlay = nullptr;
}

void AdOverlay::Build() {
    const float w = width(), h = height();
    auto backdrop = MakeRect(0, 0, w, h, {0.04f, 0.05f, 0.09f, 0.97f}, 0);
    backdrop->SetFollowParentSize(true);
    backdrop->SetTouchable(true);  // the advert takes every touch
    AddChild(std::move(backdrop));
    BuildCreative(w / 2, h * 0.16f);

    auto countdown = MakeText("countdown", "", 96, 96, 40, {1, 1, 1, 1});
    countdown->SetXY(w - 136, 48);
    AddChild(MakeEllipse(w - 136, 48, 96, 96, {1, 1, 1, 0.18f}));
    _countdown = static_cast<gui::Text*>(AddChild(std::move(countdown)));

    // The close button sits exactly where the countdown is; Refresh shows one or the other.
    _close = AddButton("btn_close", "\xC3\x97", 96, 96, {0.93f, 0.27f, 0.32f, 1});
    _close->SetXY(w - 136, 48);
    _close->AddClickListener([this] { Close(); });

    _skip = AddButton("btn_skip", "Skip", 200, 80, {1, 1, 1, 0.22f});
    _skip->SetXY(w - 240, h - 170);
    _skip->AddClickListener([this] { Close(); });

    auto status = MakeText("status", "", w - 80, 60, 30, {0.85f, 0.88f, 0.95f, 1});
    status->SetXY(40, h - 280);
    _status = static_cast<gui::Text*>(AddChild(std::move(status)));
}

// The advert's picture: a bright card with a few "puzzle pieces" and the network's labels.
void AdOverlay::BuildCreative(float cx, float top) {
    const float cw = 620, ch = 760, left = cx - cw / 2;
    AddChild(MakeRect(left, top, cw, ch, {0.99f, 0.76f, 0.22f, 1}, 36));
    AddChild(MakeEllipse(left + 60, top + 90, 220, 220, {0.95f, 0.36f, 0.42f, 1}));
    AddChild(MakeEllipse(left + 330, top + 60, 180, 180, {0.27f, 0.62f, 0.93f, 1}));
    auto tri = std::make_unique<gui::Shape>();
    tri->SetXY(left + 250, top + 230);
    tri->SetSize(260, 200);
    tri->DrawPolygon({{0, 200}, {130, 0}, {260, 200}}, {0.30f, 0.78f, 0.55f, 1});
    tri->SetTouchable(false);
    AddChild(std::move(tri));
    const bool rewarded = _options.kind == Kind::Rewarded;
    auto head = MakeText("headline", rewarded ? "Rewarded test ad" : "Test ad", cw - 60, 90, 54,
                         {0.13f, 0.12f, 0.2f, 1});
    head->SetBold(true);
    head->SetXY(left + 30, top + 470);
    AddChild(std::move(head));
    std::string by = "Simulated ad network";
    if (!_options.adapter.empty())
        by += "\n" + _options.adapter;
    auto sub = MakeText("byline", by, cw - 60, 120, 28, {0.25f, 0.22f, 0.3f, 1});
    sub->SetXY(left + 30, top + 570);
    AddChild(std::move(sub));
}

gui::Button* AdOverlay::AddButton(const std::string& name, const std::string& title, float w,
                                  float h, gui::Color color) {
    return static_cast<gui::Button*>(AddChild(simui::MakeButton(name, title, w, h, color)));
}

void AdOverlay::Advance(float dt) {
    gui::Component::Advance(dt);
    // Once closed, the clock stands still, so a skipped advert cannot earn its reward afterwards.
    if (_closed)
        return;
    simui::FollowTopLayer(this);
    engine::Due::NextFrame();  // the advert plays
    _elapsed += dt;
    _remaining = std::max(0.0f, _options.length - _elapsed);
    // The flag is set before the callback and keeps later frames, where the remaining time is
    // still 0, from granting the reward again. The reward comes from reaching the end, not from
    // pressing the close button.
    if (_remaining <= 0 && _options.kind == Kind::Rewarded && !_rewarded) {
        _rewarded = true;
        if (_onReward)
            _onReward();
    }
    Refresh();
}

// Visibility is worked out afresh from the times on each call. With length 15 and skipAfter 3, a
// rewarded advert offers Skip from 3 seconds until just before 15, then the close button. Rounding
// up makes 2.3 seconds left read "3", and the number reaches 0 only when the advert is done.
void AdOverlay::Refresh() {
    const bool done = _remaining <= 0;
    const bool rewarded = _options.kind == Kind::Rewarded;
    _close->SetVisible(done);
    _countdown->SetVisible(!done);
    _countdown->SetText(std::to_string(static_cast<int>(std::ceil(_remaining))));
    _skip->SetVisible(rewarded && !done && _elapsed >= _options.skipAfter);
    const int secs = static_cast<int>(std::ceil(_remaining));
    if (!rewarded)
        _status->SetText(done ? "" : "The advert can be closed in " + std::to_string(secs) + " s");
    else
        _status->SetText(done ? "Reward earned" : "Reward in " + std::to_string(secs) + " s");
}

void AdOverlay::Close() {
    if (_closed)
        return;
    // Set before anything else happens, so a second click or back key during the closing steps
    // returns early and onClosed runs at most once.
    _closed = true;
    // Moved into a local so that the call at the end does not depend on the member of an advert
    // that has already left the stage.
    auto onClosed = std::move(_onClosed);
    // The advert is freed later, by the queue: this runs inside one of its own buttons' click.
    if (gui::Node* stage = parent()) {
        // A shared_ptr, because std::function needs a copyable closure and one that captured a
        // unique_ptr would not be. The empty call posted below exists only to hold this reference
        // until a later frame.
        std::shared_ptr<AdOverlay> closed = stage->RemoveChild(this);
        MainThreadQueue::Post(0, [closed] {});
    }
    if (onClosed)
        onClosed();
}

}  // namespace services
