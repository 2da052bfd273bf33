// The window's placement: what is stored is used again while it fits a display, the command
// line's size and full screen come over it, and a headless run keeps the full-screen switch
// (F11) in the stored settings for the next start.
#include "engine/WindowPlacement.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SettingsStore.h"
#include "support/TempDir.h"

namespace {

using engine::WindowPlacement;
constexpr int C = WindowPlacement::kCentred;

WindowPlacement Placed(int x, int y, int w, int h, bool full = false) {
    WindowPlacement p;
    p.x = x, p.y = y, p.width = w, p.height = h, p.fullscreen = full;
    return p;
}

TEST(WindowPlacementTest, TheStoredPlacementIsUsedWhileItFitsADisplay) {
    // The second display starts where the first ends, so x from 1920 to 3200 lies on it.
    const std::vector<WindowPlacement::Area> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        std::optional<WindowPlacement> stored;
        WindowPlacement::Ask ask;
        std::vector<WindowPlacement::Area> displays;
        WindowPlacement expected;
    };
    // A stored 500 by 900 window at 2000, 100 ends at 2500, 1000, inside the second display. With
    // that display gone its position is dropped but its size still fits, whereas a height of 1100
    // exceeds both 1080 and 1024 and discards the whole placement. A size of 0 by 0 in the ask
    // leaves the stored one in force, and an empty display list skips the fit check.
    const Case cases[] = {
        {"nothing stored: the default, centred", std::nullopt, {}, two, Placed(C, C, 450, 800)},
        {"on the second display",
         Placed(2000, 100, 500, 900),
         {},
         two,
         Placed(2000, 100, 500, 900)},
        {"that display is gone: centred",
         Placed(2000, 100, 500, 900),
         {},
         {two[0]},
         Placed(C, C, 500, 900)},
        {"taller than any display: the default",
         Placed(10, 10, 500, 1100),
         {},
         two,
         Placed(C, C, 450, 800)},
        {"full screen comes back",
         Placed(10, 10, 500, 900, true),
         {},
         two,
         Placed(10, 10, 500, 900, true)},
        {"--window over what was stored",
         Placed(10, 10, 500, 900),
         {600, 1000, false},
         two,
         Placed(C, C, 600, 1000)},
        {"--fullscreen",
         Placed(10, 10, 500, 900),
         {0, 0, true},
         two,
         Placed(10, 10, 500, 900, true)},
        {"no display known (headless)",
         Placed(5000, 5000, 500, 3000),
         {},
         {},
         Placed(5000, 5000, 500, 3000)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowPlacement::Choose(c.stored, c.ask, c.displays, 450, 800), c.expected)
            << c.what;
    // SDL2's desktop full-screen flag spans two bits, so the false check below requires both to be
    // clear.
    EXPECT_TRUE(Placed(0, 0, 1, 1, true).Flags() & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_FALSE(Placed(0, 0, 1, 1).Flags() & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_TRUE(Placed(0, 0, 1, 1).Flags() & SDL_WINDOW_RESIZABLE);
}

// Runs given the same path share their stored settings, which is how the test below stands for
// successive starts.
engine::EngineConfig Headless(const std::filesystem::path& data) {
    engine::EngineConfig c;
    c.headless = true;
    c.paced = false;
    c.quiet = true;
    c.render = false;
    c.dataDir = data;
    return c;
}

TEST(WindowPlacementTest, AHeadlessRunRestoresTheStoredStateAndKeepsTheFullScreenSwitch) {
    testsupport::TempDir data;
    auto& store = engine::SettingsStore::I();
    store.Open(data.path());
    // Saved while the store is open, so Init has to read the placement back from the data
    // directory.
    Placed(120, 80, 500, 900).Save();
    store.Close();

    auto& eng = engine::Engine::I();
    ASSERT_TRUE(eng.Init(Headless(data.path())));
    EXPECT_EQ(eng.windowPlacement(), Placed(120, 80, 500, 900));
    EXPECT_FALSE(eng.windowPlacement().Flags() & SDL_WINDOW_FULLSCREEN_DESKTOP);
    // The injected key takes effect in the following Step, so the state is checked only after it.
    engine::Input::InjectKey(SDLK_F11);
    eng.Step();
    EXPECT_TRUE(eng.windowPlacement().fullscreen);
    // Read before Shutdown: the switch is stored as it happens, and the fallback 0 cannot pass for
    // it.
    EXPECT_EQ(store.getInt(WindowPlacement::KeyFullscreen, 0), 1);
    eng.Shutdown();

    ASSERT_TRUE(eng.Init(Headless(data.path())));
    EXPECT_EQ(eng.windowPlacement(), Placed(120, 80, 500, 900, true));
    EXPECT_TRUE(eng.windowPlacement().Flags() & SDL_WINDOW_FULLSCREEN_DESKTOP);
    engine::Input::InjectKey(SDLK_RETURN, engine::KeyModAlt);  // Alt+Enter switches back
    eng.Step();
    EXPECT_FALSE(eng.windowPlacement().fullscreen);
    EXPECT_EQ(store.getInt(WindowPlacement::KeyX, 0), 120);  // the rest stays as stored
    eng.Shutdown();

    engine::EngineConfig asked = Headless(data.path());
    asked.width = 600;
    asked.height = 1000;
    asked.fullscreen = true;
    ASSERT_TRUE(eng.Init(asked));
    // The asked size drops the stored 120, 80 in favour of centring; full screen comes from the
    // config, since Alt+Enter had switched it off.
    EXPECT_EQ(eng.windowPlacement(), Placed(C, C, 600, 1000, true));
    eng.Shutdown();
}

}  // namespace
