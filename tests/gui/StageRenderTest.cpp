// What the stage draws again and what it keeps: the blurred layer's effect runs only while that
// layer draws something and again only when its drawing changes; soft shapes and thumbnails are
// rasterised once and again only when what they show on screen changes; a sharp shape's kept
// outline is made again after every change that moves or reshapes it; a frame under an opaque
// backdrop, which is not cleared first, holds what a cleared one holds; what an opaque node
// paints over is left out, and on a new screen size only for where it is drawn now.
#include <functional>

#include "GuiEngine.h"
#include "engine/Screen.h"
#include "gui/Loader.h"
#include "gui/Painter.h"
#include "gui/Shape.h"

namespace {

// Counts its runs and paints the layer's picture blue, so the frame shows whether its result
// is on screen.
class CountingEffect : public gui::PostEffect {
  public:
    int runs = 0;
    void Apply(SDL_Renderer* renderer, SDL_Texture*) override {
        ++runs;
        SDL_SetRenderDrawColor(renderer, 0, 0, 255, 255);
        SDL_RenderClear(renderer);
    }
};

// A change to a shape under test, and what it is expected to give.
struct ShapeCase {
    const char* name;
    std::function<void(gui::Shape&)> change;
    bool expected;
};

class StageRenderTest : public guitest::GuiEngine {
  protected:
    void SetUp() override {
        GuiEngine::SetUp();
        engine::Engine::I().SetRendering(true);
    }
    void TearDown() override {
        gui::Root::I().SetLayerEffect(gui::kLayerUI, nullptr);
        gui::Loader::UnregisterVectorSource("test://");
        GuiEngine::TearDown();
    }
    static SDL_Color PixelAt(int x, int y) {
        SDL_Surface* frame = engine::Engine::I().frameSurface();
        SDL_RenderFlush(engine::Engine::I().renderer());
        const Uint32 p = static_cast<const Uint32*>(frame->pixels)[y * (frame->pitch / 4) + x];
        return {Uint8(p >> 16), Uint8(p >> 8), Uint8(p), 255};
    }
    static gui::Shape* AddSquare(const std::string& layer, float x, gui::Color color) {
        auto s = std::make_unique<gui::Shape>();
        s->SetSize(100, 100);
        s->SetXY(x, 0);
        s->DrawRect(0, {}, color);
        s->SetLayer(layer);
        return static_cast<gui::Shape*>(gui::Root::I().AddChild(std::move(s)));
    }
    static std::vector<Uint32> FramePixels() {
        SDL_Surface* frame = engine::Engine::I().frameSurface();
        SDL_RenderFlush(engine::Engine::I().renderer());
        const auto* p = static_cast<const Uint32*>(frame->pixels);
        return std::vector<Uint32>(p, p + static_cast<size_t>(frame->pitch / 4) * frame->h);
    }
    // Pixels a frame that is not cleared would start from.
    static void Scribble() {
        SDL_Surface* frame = engine::Engine::I().frameSurface();
        std::fill_n(static_cast<Uint32*>(frame->pixels),
                    static_cast<size_t>(frame->pitch / 4) * frame->h, 0xFF5A7F13u);
    }
    // The fingerprint of one node drawn alone by a probe.
    static std::uint64_t Print(gui::Node& node, const gui::Affine& toScreen, bool grayed = false) {
        gui::Painter probe = gui::Painter::Probe(engine::Engine::I().renderer());
        node.Draw(probe, toScreen, 1, grayed);
        return probe.fingerprint();
    }
};

TEST_F(StageRenderTest, TheBlurRunsOnlyForADrawnLayerAndAgainOnlyWhenItChanges) {
    CountingEffect effect;
    effect.enabled = true;
    gui::Root::I().SetLayerEffect(gui::kLayerUI, &effect);
    gui::Root::I().EnableLayer(gui::kLayerUIPop, true);
    AddSquare(gui::kLayerUIPop, 400, {1, 1, 0, 1});
    Frames(3);
    EXPECT_EQ(effect.runs, 0);  // nothing beneath the pop layer: nothing to blur
    EXPECT_EQ(PixelAt(50, 50).b, 0);
    EXPECT_EQ(PixelAt(450, 50).r, 255);

    gui::Shape* under = AddSquare(gui::kLayerUI, 0, {1, 0, 0, 1});
    Frames(3);
    EXPECT_EQ(effect.runs, 1);
    EXPECT_EQ(PixelAt(50, 50).b, 255);  // the kept result is shown on every frame
    EXPECT_EQ(PixelAt(450, 50).r, 255);
    under->SetColor({0, 1, 0, 1});
    Frames(2);
    EXPECT_EQ(effect.runs, 2);
    under->SetX(10);
    Frames(2);
    EXPECT_EQ(effect.runs, 3);

    effect.enabled = false;
    Frames(1);
    EXPECT_EQ(effect.runs, 3);
    EXPECT_EQ(PixelAt(50, 50).g, 255);  // drawn as it is
}

TEST_F(StageRenderTest, SoftShapesAndThumbnailsKeepTheirRasterUntilWhatTheyShowChanges) {
    RegisterTriangleSource({1, 0, 0, 1});
    gui::Loader thumb;
    thumb.SetSize(100, 100);
    thumb.SetURL("test://one");
    gui::Shape shadow;
    shadow.SetSize(100, 60);
    shadow.DrawRect(0, {}, {0, 0, 0, 0.3f}, 20);
    shadow.SetFeather(8);

    const gui::Affine at{1, 0, 0, 1, 30, 40};
    for (gui::Node* node : {static_cast<gui::Node*>(&thumb), static_cast<gui::Node*>(&shadow)}) {
        SCOPED_TRACE(node == &thumb ? "thumbnail" : "soft shape");
        const std::uint64_t first = Print(*node, at);
        EXPECT_EQ(Print(*node, at), first);  // the same raster again
        EXPECT_NE(Print(*node, {2, 0, 0, 2, 30, 40}), first);
        const std::uint64_t twice = Print(*node, {2, 0, 0, 2, 30, 40});
        EXPECT_EQ(Print(*node, {2, 0, 0, 2, 30, 40}), twice);
        node->SetSize(120, 100);
        EXPECT_NE(Print(*node, {2, 0, 0, 2, 30, 40}), twice);
    }
    const std::uint64_t colour = Print(thumb, at);
    EXPECT_NE(Print(thumb, at, true), colour);  // grey is a raster of its own
    const std::uint64_t shade = Print(shadow, at);
    shadow.SetColor({0, 0, 0, 0.5f});
    EXPECT_NE(Print(shadow, at), shade);
}

// A shape drawn, then changed, draws what a new shape made in its final state draws.
TEST_F(StageRenderTest, AKeptOutlineIsMadeAgainAfterEachChangeThatMovesOrReshapesIt) {
    const gui::Affine at{1, 0, 0, 1, 30, 40};
    auto make = [] {
        auto shape = std::make_unique<gui::Shape>();
        shape->SetSize(200, 100);
        shape->DrawRect(3, {0, 0, 1, 1}, {1, 0, 0, 1}, 20);
        return shape;
    };
    struct Case {
        const char* change;
        std::function<void(gui::Shape&)> apply;
        gui::Affine toScreen;
    };
    const std::vector<Case> cases = {
        {"moved on screen", [](gui::Shape&) {}, {1, 0, 0, 1, 31.5f, 40}},
        {"scaled on screen", [](gui::Shape&) {}, {1.5f, 0, 0, 1.5f, 30, 40}},
        {"turned on screen", [](gui::Shape&) {}, {0.8f, 0.6f, -0.6f, 0.8f, 30, 40}},
        {"resized", [](gui::Shape& s) { s.SetSize(180, 120); }, at},
        {"corner radius",
         [](gui::Shape& s) {
             s.DrawRect(3, {0, 0, 1, 1}, {1, 0, 0, 1}, 40);
         },
         at},
        {"stroke width",
         [](gui::Shape& s) {
             s.DrawRect(6, {0, 0, 1, 1}, {1, 0, 0, 1}, 20);
         },
         at},
        {"an ellipse",
         [](gui::Shape& s) {
             s.DrawEllipse(3, {0, 0, 1, 1}, {1, 0, 0, 1});
         },
         at},
        {"a polygon",
         [](gui::Shape& s) {
             s.DrawPolygon({{0, 0}, {200, 0}, {100, 100}}, {1, 0, 0, 1}, 3);
         },
         at},
        {"grown by its points",
         [](gui::Shape& s) {
             s.DrawPolygon({{0, 0}, {200, 0}, {100, 100}}, {1, 0, 0, 1});
             Print(s, {1, 0, 0, 1, 30, 40});
             s.DrawPolygon({{0, 0}, {200, 0}, {100, 150}}, {1, 0, 0, 1});
         },
         at},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        auto drawn = make();
        const std::uint64_t before = Print(*drawn, at);
        EXPECT_EQ(Print(*drawn, at), before);  // kept, and drawn the same
        c.apply(*drawn);
        auto fresh = make();
        c.apply(*fresh);
        const std::uint64_t after = Print(*fresh, c.toScreen);
        EXPECT_NE(after, before);
        EXPECT_EQ(Print(*drawn, c.toScreen), after);
    }
}

// Frames drawn whole over leftover pixels (the clear skipped where a backdrop fills the screen)
// hold the pixels of frames drawn over a cleared one, whatever the backdrop.
TEST_F(StageRenderTest, AFrameUnderAnOpaqueBackdropHoldsWhatAClearedFrameHolds) {
    const std::vector<ShapeCase> cases = {
        {"opaque, the screen's size", [](gui::Shape&) {}, true},
        {"larger than the screen", [](gui::Shape& s) { s.SetXY(-10, -10), s.SetSize(800, 1400); },
         true},
        {"translucent",
         [](gui::Shape& s) {
             s.DrawRect(0, {}, {0.2f, 0.3f, 0.4f, 0.99f});
         },
         false},
        {"faded", [](gui::Shape& s) { s.SetAlpha(0.99f); }, false},
        {"round corners",
         [](gui::Shape& s) {
             s.DrawRect(0, {}, {0.2f, 0.3f, 0.4f, 1}, 8);
         },
         false},
        {"a pixel short", [](gui::Shape& s) { s.SetXY(0.5f, 0); }, false},
        {"turned", [](gui::Shape& s) { s.SetRotation(1); }, false},
        {"soft", [](gui::Shape& s) { s.SetFeather(6); }, false},
        {"an ellipse",
         [](gui::Shape& s) {
             s.DrawEllipse(0, {}, {0.2f, 0.3f, 0.4f, 1});
         },
         false},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto backdrop = std::make_unique<gui::Shape>();
        backdrop->SetSize(750, 1334);
        backdrop->DrawRect(0, {}, {0.2f, 0.3f, 0.4f, 1});
        c.change(*backdrop);
        gui::Shape* drawn = static_cast<gui::Shape*>(gui::Root::I().AddChild(std::move(backdrop)));
        AddSquare(gui::kLayerUI, 100, {1, 1, 0, 0.5f});
        Frames(1);
        const std::vector<Uint32> cleared = FramePixels();
        const gui::Affine toScreen = gui::Root::I().LocalTransform() * drawn->LocalTransform();
        const gui::PixelBox screen{0, 0, 750, 1334};
        EXPECT_EQ(drawn->OpaqueBox(toScreen, drawn->alpha()).Contains(screen), c.expected);
        Scribble();
        engine::Engine::I().Invalidate();
        Frames(1);
        EXPECT_TRUE(FramePixels() == cleared);
        const auto removed = gui::Root::I().RemoveChildren();
        Frames(1);
    }
}

}  // namespace

// A square that counts how often it is drawn.
class CountedSquare : public gui::Shape {
  public:
    int draws = 0;
    void Draw(gui::Painter& painter, const gui::Affine& toScreen, float alpha,
              bool grayed) override {
        ++draws;
        Shape::Draw(painter, toScreen, alpha, grayed);
    }
};

// What an opaque node paints over is left out: a node wholly under it is not drawn, and the parts
// of others under it are not written; the frame holds what drawing every node in order holds,
// drawn whole and in part, whatever the node on top.
TEST_F(StageRenderTest, WhatAnOpaqueNodePaintsOverIsLeftOutOfAFrameThatHoldsTheSamePixels) {
    const std::vector<ShapeCase> cases = {
        {"opaque, round corners", [](gui::Shape&) {}, true},
        {"square corners",
         [](gui::Shape& s) {
             s.DrawRect(0, {}, {0.9f, 0.8f, 0.7f, 1});
         },
         true},
        {"translucent",
         [](gui::Shape& s) {
             s.DrawRect(0, {}, {0.9f, 0.8f, 0.7f, 0.99f}, 30);
         },
         false},
        {"on the layer above",
         [](gui::Shape& s) {
             s.SetLayer(gui::kLayerUIPop);
             gui::Root::I().EnableLayer(gui::kLayerUIPop, true);
         },
         true},
        {"faded", [](gui::Shape& s) { s.SetAlpha(0.99f); }, false},
        {"turned", [](gui::Shape& s) { s.SetRotation(1); }, false},
        {"soft", [](gui::Shape& s) { s.SetFeather(6); }, false},
        {"an ellipse",
         [](gui::Shape& s) {
             s.DrawEllipse(0, {}, {0.9f, 0.8f, 0.7f, 1});
         },
         false},
    };
    // Every node drawn in order by a painter of its own, over leftover pixels.
    auto drawnInOrder = [] {
        Scribble();
        {
            gui::Painter painter(engine::Engine::I().renderer(),
                                 engine::Engine::I().frameSurface());
            const gui::Affine base = gui::Root::I().LocalTransform();
            for (gui::Node* n : gui::Root::I().children())
                n->Draw(painter, base * n->LocalTransform(), n->alpha(), false);
        }
        return FramePixels();
    };
    auto add = [](SDL_FRect box, gui::Color color, std::unique_ptr<gui::Shape> s) {
        s->SetXY(box.x, box.y);
        s->SetSize(box.w, box.h);
        s->DrawRect(0, {}, color, 12);
        return static_cast<gui::Shape*>(gui::Root::I().AddChild(std::move(s)));
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        add({0, 0, 750, 1334}, {0.2f, 0.3f, 0.4f, 1}, std::make_unique<gui::Shape>())
            ->DrawRect(0, {}, {0.2f, 0.3f, 0.4f, 1});
        gui::Shape* shadow =
            add({90, 190, 520, 720}, {0, 0, 0, 0.4f}, std::make_unique<gui::Shape>());
        shadow->SetFeather(14);
        gui::Shape* across =
            add({40, 400, 670, 80}, {1, 0, 0, 0.5f}, std::make_unique<gui::Shape>());
        auto* under = static_cast<CountedSquare*>(
            add({200, 300, 200, 200}, {0, 1, 0, 0.5f}, std::make_unique<CountedSquare>()));
        gui::Shape* panel =
            add({100, 200, 500, 700}, {0.9f, 0.8f, 0.7f, 1}, std::make_unique<gui::Shape>());
        panel->DrawRect(0, {}, {0.9f, 0.8f, 0.7f, 1}, 30);
        c.change(*panel);
        Frames(2);
        const int draws = under->draws;
        engine::Engine::I().Invalidate();
        Frames(1);
        EXPECT_EQ(under->draws == draws, c.expected);
        const std::vector<Uint32> whole = FramePixels();
        EXPECT_TRUE(whole == drawnInOrder());
        across->SetColor({0, 0, 1, 0.5f});
        shadow->SetX(95);
        Frames(1);
        ASSERT_LT(engine::Engine::I().stats().lastDamage.w, 750);  // drawn in part
        const std::vector<Uint32> part = FramePixels();
        EXPECT_TRUE(part == drawnInOrder());
        const auto removed = gui::Root::I().RemoveChildren();
        gui::Root::I().EnableLayer(gui::kLayerUIPop, false);
        Frames(1);
    }
}

// A new screen size moves every node, so a node is left out only for what covers it where it is
// drawn now: a square half under a panel, whose old box the panel's new one holds once the screen
// turns wide, still shows its uncovered strip, frame after frame.
TEST_F(StageRenderTest, OnANewScreenSizeANodeIsLeftOutOnlyForWhatCoversItThere) {
    auto add = [](SDL_FRect box, gui::Color color) {
        auto s = std::make_unique<gui::Shape>();
        s->SetXY(box.x, box.y);
        s->SetSize(box.w, box.h);
        s->DrawRect(0, {}, color);
        return gui::Root::I().AddChild(std::move(s));
    };
    add({390, 300, 100, 100}, {1, 0, 0, 1});
    add({400, 0, 350, 1334}, {0.9f, 0.8f, 0.7f, 1});
    Frames(2);
    EXPECT_EQ(PixelAt(395, 350).r, 255);
    engine::Screen::SetSize(750, 600);  // the stage between bars, at 0.45
    Frames(1);
    const gui::Affine toScreen = gui::Root::I().LocalTransform();
    const glm::vec2 strip = toScreen.Apply({393, 350});  // left of the panel's edge at 400
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        const SDL_Color p = PixelAt(static_cast<int>(strip.x), static_cast<int>(strip.y));
        EXPECT_EQ(p.r, 255);
        EXPECT_EQ(p.g, 0);
        Frames(1);
    }
    engine::Screen::SetSize(750, 1334);
    Frames(1);
}
