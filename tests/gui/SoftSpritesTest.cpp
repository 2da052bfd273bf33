// Soft shapes alike share one raster: each is drawn from it at its own place as it would be drawn
// alone; one that changes draws a raster of its own; a raster no shape draws any more is let go.
#include <functional>

#include "GuiEngine.h"
#include "gui/Painter.h"
#include "gui/Shape.h"

namespace {

class SoftSpritesTest : public guitest::GuiEngine {
  protected:
    void SetUp() override {
        GuiEngine::SetUp();
        engine::Engine::I().SetRendering(true);
    }
    static std::unique_ptr<gui::Shape> Shadow() {
        auto s = std::make_unique<gui::Shape>();
        s->SetSize(100, 60);
        s->DrawRect(0, {}, {1, 0, 0, 0.6f}, 20);
        s->SetFeather(8);
        return s;
    }
    // A probe's fingerprint tells rasters apart (each has an id of its own) and places.
    static std::uint64_t Print(gui::Node& node, const gui::Affine& toScreen, bool grayed = false) {
        gui::Painter probe = gui::Painter::Probe(engine::Engine::I().renderer());
        node.Draw(probe, toScreen, 1, grayed);
        return probe.fingerprint();
    }
    // The frame's pixels in the `w` x `h` box at (x, y).
    static std::vector<Uint32> FrameBox(int x, int y, int w, int h) {
        SDL_Surface* frame = engine::Engine::I().frameSurface();
        SDL_RenderFlush(engine::Engine::I().renderer());
        std::vector<Uint32> out;
        for (int row = y; row < y + h; ++row) {
            const auto* p = static_cast<const Uint32*>(frame->pixels) + row * (frame->pitch / 4);
            out.insert(out.end(), p + x, p + x + w);
        }
        return out;
    }
};

TEST_F(SoftSpritesTest, LikeShapesDrawFromOneRasterAndAChangedOneFromItsOwn) {
    const gui::Affine at{1, 0, 0, 1, 30, 40};
    auto a = Shadow(), b = Shadow();
    const std::uint64_t one = Print(*a, at);
    EXPECT_EQ(Print(*b, at), one);
    EXPECT_EQ(Print(*b, {1, 0, 0, 1, 30.3f, 39.8f}), one);  // drawn to the same whole pixels

    struct Case {
        const char* change;
        std::function<void(gui::Shape&)> apply, undo;
        gui::Affine toScreen;
    };
    const auto none = [](gui::Shape&) {};
    const std::vector<Case> cases = {
        {"colour",
         [](gui::Shape& s) {
             s.SetColor({1, 0, 0, 0.5f});
         },
         [](gui::Shape& s) {
             s.SetColor({1, 0, 0, 0.6f});
         },
         at},
        {"size", [](gui::Shape& s) { s.SetSize(100, 61); },
         [](gui::Shape& s) { s.SetSize(100, 60); }, at},
        {"corner radius",
         [](gui::Shape& s) {
             s.DrawRect(0, {}, {1, 0, 0, 0.6f}, 19);
         },
         [](gui::Shape& s) {
             s.DrawRect(0, {}, {1, 0, 0, 0.6f}, 20);
         },
         at},
        {"feather", [](gui::Shape& s) { s.SetFeather(9); }, [](gui::Shape& s) { s.SetFeather(8); },
         at},
        {"an ellipse",
         [](gui::Shape& s) {
             s.DrawEllipse(0, {}, {1, 0, 0, 0.6f});
         },
         [](gui::Shape& s) {
             s.DrawRect(0, {}, {1, 0, 0, 0.6f}, 20);
         },
         at},
        {"scaled on screen", none, none, {1.5f, 0, 0, 1.5f, 30, 40}},
        {"turned on screen", none, none, {0.8f, 0.6f, -0.6f, 0.8f, 30, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        c.apply(*b);
        EXPECT_NE(Print(*b, c.toScreen), one);
        EXPECT_EQ(Print(*a, at), one);  // the other keeps the raster
        c.undo(*b);
        EXPECT_EQ(Print(*b, at), one);  // alike again: shared again
    }
    EXPECT_EQ(Print(*b, at, true), Print(*a, at, true));
}

TEST_F(SoftSpritesTest, ARasterNoShapeHoldsIsLetGo) {
    const gui::Affine at{1, 0, 0, 1, 30, 40};
    auto gone = Shadow();
    const std::uint64_t first = Print(*gone, at);
    gone.reset();
    auto later = Shadow();
    EXPECT_NE(Print(*later, at), first);  // rasterised anew, not found kept
}

TEST_F(SoftSpritesTest, ShapesOnTheStageSharingARasterDrawAsEachWouldAlone) {
    gui::Node* a = gui::Root::I().AddChild(Shadow());
    a->SetXY(40, 40);
    Frames(1);
    const std::vector<Uint32> alone = FrameBox(20, 20, 140, 100);
    gui::Node* b = gui::Root::I().AddChild(Shadow());
    b->SetXY(300.3f, 40);
    Frames(1);
    EXPECT_TRUE(FrameBox(20, 20, 140, 100) == alone);
    EXPECT_TRUE(FrameBox(280, 20, 140, 100) == alone);

    b->SetColor({0, 0, 1, 0.6f});
    Frames(1);
    EXPECT_TRUE(FrameBox(20, 20, 140, 100) == alone);
    EXPECT_FALSE(FrameBox(280, 20, 140, 100) == alone);
    const auto removed = gui::Root::I().RemoveChildren();
}

}  // namespace
