// A window drawn by our own rasteriser (what a CPU driver gets) holds the picture a headless
// frame of the same size holds, pixel for pixel, and shows it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "gui/Root.h"
#include "gui/Shape.h"
#include "gui/Text.h"
#include "support/TempDir.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// The rows of a surface's top-left `w` x `h` pixels, colour only (a window's surface may have no
// alpha).
std::vector<Uint32> Colours(const SDL_Surface* surface, int w, int h) {
    std::vector<Uint32> pixels;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch);
        for (int x = 0; x < w; ++x) pixels.push_back(row[x] & 0xFFFFFFu);
    }
    return pixels;
}

struct Picture {
    std::vector<Uint32> frame;  // what was drawn
    std::vector<Uint32> shown;  // a window: what its surface holds
};

// Runs a small stage for a few frames in a headless frame or in a window drawn by our own
// rasteriser, and returns its pixels.
Picture Draw(bool window) {
    auto& engine = engine::Engine::I();
    if (engine.IsInitialized())
        engine.Shutdown();
    testsupport::TempDir data;
    engine::EngineConfig c;
    c.headless = !window;
    c.paced = false;
    c.quiet = true;
    c.audio = false;
    c.width = 300;
    c.height = 400;
    c.dataDir = data.path();
    c.ownRaster = true;
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::string before = driver ? driver : "";
    if (window)
        setenv("SDL_VIDEODRIVER", "offscreen", 1);  // a window without a display
    const bool up = engine.Init(c);
    if (window)
        setenv("SDL_VIDEODRIVER", before.c_str(), 1);
    EXPECT_TRUE(up);
    if (!up)
        return {};
    EXPECT_EQ(engine.window() != nullptr, window);
    gui::Root::I().Attach();
    auto card = std::make_unique<gui::Shape>();
    card->SetSize(400, 300);
    card->SetXY(100, 200);
    card->DrawRect(4, {0.1f, 0.2f, 0.6f, 1}, {0.9f, 0.8f, 0.3f, 1}, 40);
    gui::Root::I().AddChild(std::move(card));
    auto shadow = std::make_unique<gui::Shape>();
    shadow->SetSize(300, 200);
    shadow->SetXY(200, 700);
    shadow->DrawRect(0, {}, {0, 0, 0, 0.4f}, 30);
    shadow->SetFeather(24);
    gui::Root::I().AddChild(std::move(shadow));
    auto label = std::make_unique<gui::Text>();
    label->SetSize(500, 120);
    label->SetXY(120, 1000);
    label->SetText("Tessa 12");
    gui::Root::I().AddChild(std::move(label));
    for (int i = 0; i < 3; ++i) engine.Step();
    SDL_Surface* frame = engine.frameSurface();
    EXPECT_NE(frame, nullptr);
    Picture picture;
    if (frame) {
        SDL_RenderFlush(engine.renderer());
        for (int y = 0; y < c.height; ++y) {
            const auto* row = reinterpret_cast<const Uint32*>(
                static_cast<const Uint8*>(frame->pixels) + static_cast<size_t>(y) * frame->pitch);
            picture.frame.insert(picture.frame.end(), row, row + c.width);
        }
    }
    if (window) {
        const SDL_Surface* surface = SDL_GetWindowSurface(engine.window());
        EXPECT_NE(surface, nullptr);
        if (surface && frame) {
            picture.shown = Colours(surface, c.width, c.height);
            EXPECT_TRUE(picture.shown == Colours(frame, c.width, c.height));
        }
    }
    engine.Shutdown();
    return picture;
}

TEST(OwnRasterTest, AWindowDrawnByOurRasteriserHoldsTheHeadlessPicture) {
    const std::vector<Uint32> headless = Draw(false).frame;
    Picture window;
    {
#if defined(__SANITIZE_ADDRESS__)
        // The offscreen window loads Mesa's GL driver into the test process; it leaks, and is
        // unloaded before the leak report, so its leaks can be neither told apart nor suppressed.
        __lsan::ScopedDisabler glDriver;
#endif
        window = Draw(true);
    }
    ASSERT_EQ(headless.size(), 300u * 400u);
    EXPECT_TRUE(window.frame == headless);
    EXPECT_EQ(window.shown.size(), headless.size());  // and the window shows it
}

}  // namespace
