// Drawing is retained: a frame is drawn and presented only when something on the stage changed,
// and only where it changed; every kind of change a shown node can go through counts; a partial
// frame holds the same pixels as a whole one; a hidden window draws nothing.
#include <SDL.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "GuiEngine.h"
#include "engine/GameObject.h"
#include "gui/Component.h"
#include "gui/Loader.h"
#include "gui/Shape.h"
#include "gui/Text.h"
#include "gui/Transition.h"
#include "gui/skeletal/GoWrapper.h"
#include "gui/skeletal/SkeletonAnimation.h"

namespace {

// Every test starts from the same stage: a 300 x 300 panel at (100, 100) holding a red square and,
// above it in child order, a text label. Tests read the engine's running count of presents before
// and after some frames and compare the difference, so the moment the first count is read decides
// which frames belong to the test.
class RetainedDrawingTest : public guitest::GuiEngine {
  protected:
    void SetUp() override {
        GuiEngine::SetUp();
        engine::Engine::I().SetRendering(true);
        RegisterTriangleSource({0, 0, 1, 1});
        auto panel = std::make_unique<gui::Component>();
        panel->SetSize(300, 300);
        panel->SetXY(100, 100);
        // The panel goes to the root and its children to the panel; the fixture keeps only plain
        // pointers, good until the node is destroyed. SetUp assigns them anew.
        _panel = static_cast<gui::Component*>(gui::Root::I().AddChild(std::move(panel)));
        auto square = std::make_unique<gui::Shape>();
        square->SetName("square");
        square->SetSize(100, 100);
        square->SetXY(50, 50);
        square->DrawRect(0, {}, {1, 0, 0, 1});
        _square = static_cast<gui::Shape*>(_panel->AddChild(std::move(square)));
        auto label = std::make_unique<gui::Text>();
        label->SetSize(200, 60);
        label->SetXY(50, 200);
        label->SetText("7");
        _label = static_cast<gui::Text*>(_panel->AddChild(std::move(label)));
        // Lets the newly added nodes be drawn first, so that their appearing is not counted as a
        // test's own change.
        Frames(2);
    }
    void TearDown() override {
        gui::Loader::UnregisterVectorSource("test://");
        GuiEngine::TearDown();
    }
    // The frame's full size; tests tell a whole redraw from a partial one by comparing damage
    // widths with it.
    static SDL_Rect Screen() {
        const SDL_Surface* frame = engine::Engine::I().frameSurface();
        return {0, 0, frame->w, frame->h};
    }
    static int Presents() { return engine::Engine::I().stats().presents; }
    static SDL_Rect LastDamage() { return engine::Engine::I().stats().lastDamage; }
    // The rectangle of window pixels a node's box covers.
    static SDL_Rect ScreenBox(const gui::Node& node) {
        // Two opposite corners are enough for a node that is not turned, and taking the minimum
        // and the absolute difference keeps the result right if an axis is mirrored.
        const glm::vec2 a = node.LocalToGlobal({0, 0});
        const glm::vec2 b = node.LocalToGlobal(node.size());
        // Casting drops fractions from position and size separately: a span from 10.6 to 20.4
        // becomes x 10, width 9.
        return {static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::min(a.y, b.y)),
                static_cast<int>(std::fabs(b.x - a.x)), static_cast<int>(std::fabs(b.y - a.y))};
    }
    static bool Covers(const SDL_Rect& outer, const SDL_Rect& inner) {
        // Shared edges count as covered, so a rectangle covers itself.
        return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
               inner.y + inner.h <= outer.y + outer.h;
    }
    static std::vector<Uint32> FramePixels() {
        // The renderer may still hold queued commands; they must reach the surface before its
        // memory is read.
        SDL_RenderFlush(engine::Engine::I().renderer());
        const SDL_Surface* frame = engine::Engine::I().frameSurface();
        const auto* p = static_cast<const Uint32*>(frame->pixels);
        // Copies the pixels, so a later frame cannot alter a saved picture. The pitch is in bytes,
        // hence the division by 4 for 32-bit pixels; any padding at the row ends is copied too.
        return {p, p + static_cast<size_t>(frame->pitch / 4) * frame->h};
    }
    gui::Component* _panel = nullptr;
    gui::Shape* _square = nullptr;
    gui::Text* _label = nullptr;
    std::unique_ptr<gui::Node> _takenOut;  // a child taken off the stage, kept alive
};

TEST_F(RetainedDrawingTest, NothingIsDrawnOrPresentedWhileNothingChanges) {
    const int before = Presents();
    Frames(30);
    EXPECT_EQ(Presents(), before);
}

TEST_F(RetainedDrawingTest, AChangePresentsOneFrameThatCoversWhereTheNodeWasAndIsNow) {
    // Has to be taken before the move, since the box is worked out from the node's current
    // transform.
    const SDL_Rect was = ScreenBox(*_square);
    const int before = Presents();
    _square->SetX(120);
    Frames(1);
    EXPECT_EQ(Presents(), before + 1);
    const SDL_Rect damage = LastDamage();
    EXPECT_TRUE(Covers(damage, was));
    EXPECT_TRUE(Covers(damage, ScreenBox(*_square)));
    // The damage must stay local. At scale 1 the square's old and new places span x 50 to 220 in
    // the panel, 170 x 100 = 17000 pixels, while a quarter of a 750 x 1334 frame is about 250000.
    EXPECT_LT(static_cast<long long>(damage.w) * damage.h,
              static_cast<long long>(Screen().w) * Screen().h / 4);
    Frames(10);
    EXPECT_EQ(Presents(), before + 1);
}

TEST_F(RetainedDrawingTest, APartialFrameHoldsTheSamePixelsAsAWholeOne) {
    _square->SetXY(80, 70);
    _label->SetText("12");
    _square->SetRotation(10);
    Frames(1);
    // Without this check the test could compare two whole frames and prove nothing about partial
    // drawing.
    ASSERT_LT(LastDamage().w, Screen().w);  // drawn in part
    const std::vector<Uint32> partial = FramePixels();
    // Asks for a full redraw of the unchanged stage, which gives the reference picture.
    engine::Engine::I().Invalidate();
    Frames(1);
    ASSERT_EQ(LastDamage().w, Screen().w);
    EXPECT_TRUE(partial == FramePixels());
}

// Every kind of change of a shown node dirties the frame where the node is.
TEST_F(RetainedDrawingTest, EveryKindOfChangeOfAShownNodePresentsAFrame) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The lambdas capture the fixture, not the nodes, so they find the nodes that the latest SetUp
    // made.
    const std::vector<Case> cases = {
        {"position", [this] { _square->SetXY(60, 55); }},
        {"scale", [this] { _square->SetScale(1.2f, 1.2f); }},
        {"turn", [this] { _square->SetRotation(15); }},
        {"size", [this] { _square->SetSize(110, 90); }},
        {"pivot", [this] { _square->SetPivot(0.5f, 0.5f, true); }},
        {"colour",
         [this] {
             _square->SetColor({0, 1, 0, 1});
         }},
        {"alpha", [this] { _square->SetAlpha(0.5f); }},
        {"grayed", [this] { _square->SetGrayed(true); }},
        {"text", [this] { _label->SetText("8"); }},
        {"text colour",
         [this] {
             _label->SetColor({0, 0, 1, 1});
         }},
        {"hidden", [this] { _square->SetVisible(false); }},
        {"shown",
         [this] {
             _square->SetVisible(false);
             // Draws the hidden state first, so that showing the square again is the only change
             // left to present.
             Frames(1);
             _square->SetVisible(true);
         }},
        {"display gear off", [this] { _square->SetDisplayed(false); }},
        {"sorting order", [this] { _square->SetSortingOrder(5); }},
        {"child index", [this] { _panel->SetChildIndex(_square, 1); }},
        {"layer",
         [this] {
             gui::Root::I().EnableLayer(gui::kLayerUIPop, true);
             Frames(1);
             _square->SetLayer(gui::kLayerUIPop);
         }},
        {"child added",
         [this] {
             auto dot = std::make_unique<gui::Shape>();
             dot->SetSize(10, 10);
             dot->DrawEllipse(0, {}, {0, 0, 0, 1});
             _panel->AddChild(std::move(dot));
         }},
        {"child removed", [this] { _takenOut = _panel->RemoveChild(_square); }},
        {"child destroyed", [this] { _panel->RemoveChild(_square).reset(); }},
        {"loader's picture",
         [this] {
             auto thumb = std::make_unique<gui::Loader>();
             thumb->SetSize(50, 50);
             auto* loader = static_cast<gui::Loader*>(_panel->AddChild(std::move(thumb)));
             // The empty loader gets its frame here, leaving the new URL as the only pending
             // change.
             Frames(1);
             loader->SetURL("test://one");
         }},
        {"controller page",
         [this] {
             gui::Controller* c = _panel->AddController("c", {"a", "b"});
             gui::GearState corner;
             // Only page "b" has a stored state, so selecting index 1 moves the square from (50,
             // 50) to the panel's corner.
             corner.xy = glm::vec2{0, 0};
             const gui::GearDef gear{"c", {{"b", corner}}};
             _panel->AddGear(_square, gear);
             Frames(1);
             c->SetSelectedIndex(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The framework has already run SetUp once, so each round tears down first and then builds
        // a fresh stage.
        TearDown();
        SetUp();
        // The panel's box is used because a case may move, remove or destroy the square.
        const SDL_Rect was = ScreenBox(*_panel);
        c.change();
        // Read after the change, so frames that a case runs to prepare itself are not counted.
        const int before = Presents();
        Frames(1);
        EXPECT_EQ(Presents(), before + 1);
        SDL_Rect overlap;
        const SDL_Rect damage = LastDamage();
        EXPECT_TRUE(SDL_IntersectRect(&was, &damage, &overlap));
        Frames(1);
        EXPECT_EQ(Presents(), before + 1);  // and then rests
    }
}

// A running animation keeps its region dirty: every frame while it plays, none after.
TEST_F(RetainedDrawingTest, ATransitionPresentsEveryFrameWhileItPlays) {
    gui::TransitionDef def;
    def.name = "fade";
    // Fades the square's alpha from 1 to 0.2. The first 20 frames must fall within the fade and
    // the next 40 must carry it past its end.
    def.items.push_back({0, "square", gui::TweenProp::Alpha, true, 0.5f, {1}, {0.2f}});
    gui::Transition* fade = _panel->AddTransition(def);
    fade->Play();
    const int before = Presents();
    Frames(20);
    EXPECT_EQ(Presents(), before + 20);
    Frames(40);
    const int after = Presents();
    Frames(10);
    EXPECT_EQ(Presents(), after);
}

TEST_F(RetainedDrawingTest, AWrappedSkeletalAnimationKeepsItsWrapperDirtyWhileItIsActive) {
    std::ifstream file(std::string(TESSA_SOURCE_ASSETS) + "/ani/click/click_skel.json");
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    auto data = gui::SkeletonData::Parse(text, nullptr);
    ASSERT_NE(data, nullptr);
    engine::GameObject* obj = engine::GameObject::Create("skeleton");
    // The animation loops, so it cannot run out while frames are being counted.
    obj->AddComponent<gui::SkeletonAnimation>(data)->state().SetAnimation(0, "animation", true);
    auto wrapper = std::make_unique<gui::GoWrapper>(obj);
    wrapper->SetXY(150, 150);
    wrapper->SetScale(100, 100);
    _panel->AddChild(std::move(wrapper));
    Frames(1);
    int before = Presents();
    Frames(5);
    EXPECT_EQ(Presents(), before + 5);
    obj->SetActive(false);
    // The frame that follows the deactivation is left out of the count; only the ones after it
    // must be still.
    Frames(1);
    before = Presents();
    Frames(5);
    EXPECT_EQ(Presents(), before);
    engine::GameObject::Destroy(obj);
}

TEST_F(RetainedDrawingTest, TheBlursInputAndTheWindowRedrawTheWholeFrame) {
    // The effect does nothing to the picture; being enabled on the layer is enough to widen the
    // damage.
    struct Darken : gui::PostEffect {
        void Apply(SDL_Renderer*, SDL_Texture*) override {}
    } effect;
    effect.enabled = true;
    gui::Root::I().SetLayerEffect(gui::kLayerUI, &effect);
    Frames(1);
    EXPECT_EQ(LastDamage().w, Screen().w);
    _square->SetX(70);  // beneath the blur: all of it changes
    Frames(1);
    EXPECT_EQ(LastDamage().w, Screen().w);
    // The layer holds a pointer to a local object, so it must be cleared before the test returns.
    // The frame after it keeps this change out of the counts below.
    gui::Root::I().SetLayerEffect(gui::kLayerUI, nullptr);
    Frames(1);

    // No node changes here: the window event alone must bring one whole frame.
    for (Uint8 event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
        const int before = Presents();
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        SDL_PushEvent(&e);
        Frames(1);
        EXPECT_EQ(Presents(), before + 1);
        EXPECT_EQ(LastDamage().w, Screen().w);
    }
}

TEST_F(RetainedDrawingTest, AHiddenWindowDrawsNothingAndIsDrawnWholeWhenShownAgain) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_HIDDEN;
    SDL_PushEvent(&e);
    const int before = Presents();
    int draws = 0;
    const int hook =
        engine::Engine::I().AddHook(engine::Engine::Stage::Render, [&draws] { ++draws; });
    // A change made while hidden must neither draw nor present, even over several frames.
    _square->SetX(90);
    Frames(5);
    EXPECT_EQ(Presents(), before);
    EXPECT_EQ(draws, 0);
    e.window.event = SDL_WINDOWEVENT_SHOWN;
    SDL_PushEvent(&e);
    Frames(1);
    EXPECT_EQ(Presents(), before + 1);
    EXPECT_EQ(LastDamage().w, Screen().w);
    // The hook refers to the local counter, so it has to go before the counter does.
    engine::Engine::I().RemoveHook(hook);
}

}  // namespace
