/*
 * Builds a demo window once and keeps it in a static state that Show, Close and the page timer
 * share. Show registers the picture source and adds the package before it creates the pane, then
 * fills the pane's list, progress bar and picture and starts the timer. NextPage asks for its own
 * next call each time it runs, which keeps the pages turning. Close ends that chain and drops the
 * window, so a later Show builds a new one.
 */
#include "gui/Gallery.h"

#include <cmath>
#include <numbers>

#include "gui/List.h"
#include "gui/Loader.h"
#include "gui/Package.h"
#include "gui/ProgressBar.h"
#include "gui/Root.h"
#include "gui/Timers.h"
#include "gui/Window.h"
#include "gui/WindowSlot.h"

namespace gui {

namespace {

constexpr float kPageSeconds = 1.0f;
constexpr float kProgressStep = 0.1f;
const char* const kFlowerURL = "gallery-vector:flower";

// A small vector picture: petals around a centre, like a level picture.
VectorPicture Flower() {
    VectorPicture p;
    p.size = {200, 200};
    const Color petals[2] = {{0.93f, 0.42f, 0.30f, 1}, {0.95f, 0.76f, 0.31f, 1}};
    for (int i = 0; i < 8; ++i) {
        const float a = i * std::numbers::pi_v<float> / 4;
        VectorShape s;
        s.kind = VectorShape::Kind::Polygon;
        const glm::vec2 c{100, 100}, dir{std::cos(a), std::sin(a)}, side{-dir.y, dir.x};
        // A kite shape from the centre: for i = 0, dir is (1, 0) and side is (0, 1), which gives
        // (100, 100), (155, 122), (192, 100) and (155, 78).
        s.points = {c, c + dir * 55.0f + side * 22.0f, c + dir * 92.0f,
                    c + dir * 55.0f - side * 22.0f};
        s.color = petals[i % 2];
        p.shapes.push_back(s);
    }
    VectorShape centre;
    centre.kind = VectorShape::Kind::Ellipse;
    centre.center = {100, 100};
    centre.radius = {30, 30};
    centre.color = {0.24f, 0.35f, 0.50f, 1};
    p.shapes.push_back(centre);
    return p;
}

struct State {
    WindowSlot<Window> window;
    int pageTimer = 0;
};

State& S() {
    static State state;
    return state;
}

void NextPage(Component* pane) {
    if (Controller* c = pane->GetController("page")) {
        c->SetSelectedIndex((c->selectedIndex() + 1) % c->pageCount());
    }
    if (auto* bar = dynamic_cast<ProgressBar*>(pane->GetChild("progress"))) {
        // Steps by a tenth of the bar's maximum and starts again from 0 once the next step would
        // pass it.
        const float next = bar->value() + kProgressStep * bar->max();
        bar->SetValue(next > bar->max() ? 0 : next);
    }
    // The new id replaces the old one, so Close can cancel the call that is still pending. The
    // lambda holds a bare pane pointer, valid only while the window lives.
    S().pageTimer = Timers::CallLater(kPageSeconds, [pane] { NextPage(pane); });
}

}  // namespace

Window* Gallery::Show() {
    Loader::RegisterVectorSource("gallery-vector:", [](const std::string& url) {
        return url == kFlowerURL ? std::optional<VectorPicture>(Flower()) : std::nullopt;
    });
    Package::AddPackage("kite/gallery");
    Root::I().Attach();
    State& s = S();
    // A second Show reuses the window, so it does not start a second timer chain.
    if (!s.window) {
        s.window.reset(std::make_unique<Window>());
        std::unique_ptr<Component> pane = Package::CreateComponent("gallery", "Gallery");
        Component* raw = pane.get();
        s.window->SetContentPane(std::move(pane));
        raw->MakeFullScreen();
        if (auto* list = dynamic_cast<List*>(raw->GetChild("levels"))) {
            list->itemRenderer = [](int index, Node* item) {
                item->SetText(std::to_string(index + 1));
                item->SetGrayed(index >= 6);  // locked levels
            };
            // The count stays the same; the call is there to run the new itemRenderer over the
            // items the list already has.
            list->SetNumItems(list->numItems());
            list->SetSelectedIndex(1);
        }
        if (auto* bar = dynamic_cast<ProgressBar*>(raw->GetChild("progress")))
            bar->SetValue(40);
        auto loader = std::make_unique<Loader>();
        loader->SetName("flower");
        loader->SetSize(150, 150);
        loader->SetXY(440, 26);
        loader->SetURL(kFlowerURL);
        raw->AddChild(std::move(loader));
        s.pageTimer = Timers::CallLater(kPageSeconds, [raw] { NextPage(raw); });
    }
    s.window->Show();
    return s.window.get();
}

void Gallery::Close() {
    State& s = S();
    // Cancel before the window goes, because the pending call would use the freed pane.
    Timers::Cancel(s.pageTimer);
    if (s.window)
        s.window->HideImmediately();
    s.window.reset();
}

}  // namespace gui
