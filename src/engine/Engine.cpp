/*
 * Runs the game from start to end: Init takes the data folder, opens log and settings, then starts
 * video, audio and services; Run repeats events, one frame and a wait; Shutdown undoes it all. The
 * state lives in one Impl behind the singleton. The game draws either straight to the window's
 * renderer or into frame memory, which headless runs keep and windowed runs copy to the window. A
 * damage rectangle gathered before drawing decides what is cleared, drawn and copied. The length
 * of the wait follows from whether the frame was presented and from what was reported to Due.
 */
#include "engine/Engine.h"
#include "BuildPaths.h"
#include "engine/Browser.h"

// Sections: set-up (SDL, window or headless surface, audio, services), the event pump (input,
// focus and pause), the frame, pacing and the run, screenshots, shut-down.
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <limits>
#include <map>
#include <thread>

#include "engine/Clock.h"
#include "engine/DataDirLock.h"
#include "engine/Device.h"
#include "engine/Due.h"
#include "engine/GameObject.h"
#include "engine/Gamepads.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/MainQueue.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Screen.h"
#include "engine/SettingsStore.h"
#include "engine/Teardown.h"
#include "engine/Time.h"

namespace engine {
namespace {

constexpr float kTargetFrameSeconds = 1.0f / 60.0f;
constexpr float kMaxFrameSeconds =
    1.0f / 3.0f;  // a long stall (debugger, drag) counts as one slow frame
constexpr int kWindowWidth = 450, kWindowHeight = 800;
// The headless default size, used for a dimension the config leaves at zero or below.
constexpr int kHeadlessWidth = 750, kHeadlessHeight = 1334;

void LogError(const std::string& message) {
    Log::Write(LogLevel::Error, message);
}

// The KMOD masks cover the left and right key alike, so either side sets the flag. Other bits,
// such as Caps Lock and Num Lock, are dropped.
int ModsOf(Uint16 sdlMods) {
    int mods = KeyModNone;
    if (sdlMods & KMOD_SHIFT)
        mods |= KeyModShift;
    if (sdlMods & KMOD_CTRL)
        mods |= KeyModCtrl;
    if (sdlMods & KMOD_ALT)
        mods |= KeyModAlt;
    return mods;
}

// Runs one stage of the frame; an exception is logged and the frame goes on.
template <class F>
void Guarded(const char* stage, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        LogError(std::string("exception in ") + stage + ": " + e.what());
    } catch (...) {
        LogError(std::string("unknown exception in ") + stage);
    }
}

// A hook with `reportsDue` false cannot say when it next has work, so RunHooks asks for the next
// frame on its behalf in the Update stage.
struct HookEntry {
    Engine::Stage stage;
    Engine::Hook hook;
    bool reportsDue;
};

}  // namespace

// The engine can be initialised again after Shutdown, which resets this state field by field. A
// field added here needs its reset there, or a fresh value in Init.
struct Engine::Impl {
    EngineConfig config;
    DataDirLock dataDirLock;  // held from Init to Shutdown
    bool initialized = false;
    bool sdlUp = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Also the mark of a frame that survives presenting: when it is null, `renderer` draws
    // straight to the window and partial redraw is off.
    SDL_Surface* frame = nullptr;   // the software renderer's target (headless, own raster)
    // Null while `toSurface` is set, because the window's surface and a renderer cannot share the
    // window.
    SDL_Renderer* shown = nullptr;  // own raster: the window's renderer, which shows `frame`
    SDL_Texture* stream = nullptr;  // own raster: `frame` on its way to the window
    int streamW = 0, streamH = 0;
    bool toSurface = false;  // own raster: `frame` is copied straight into the window's surface
    SDL_Rect lastSurface{0, 0, 0, 0};  // the size of the window surface the last frame went to
    bool audio = false;
    bool vsync = false;
    // Zero or less means measured time.
    float frameDelta = 0.0f;  // > 0: fixed delta
    // Ordered by id, and ids grow, so the hooks of a stage run in the order they were added.
    std::map<int, HookEntry> hooks;
    std::function<bool()> coversScreen;  // see SetCoverTest
    int nextHookId = 1;
    bool quit = false;
    bool paused = false;  // focus lost or minimised
    // Kept apart from `paused`: a window that merely lost focus still runs frames, a minimised one
    // does not.
    bool minimized = false;
    bool hidden = false;
    bool wholeNext = true;   // the frame's pixels are stale: draw the next frame whole
    bool presented = false;  // the last frame was presented
    // The bounding box of what changed, in frame pixels from the top left. Empty means there is
    // nothing to draw or present.
    SDL_Rect damage{0, 0, 0, 0};
    FrameStats stats;
    bool screenshotFailed = false;
    std::chrono::steady_clock::time_point lastFrame;
    std::chrono::duration<double> rested{0};  // how long past its pace the loop chose to wait
    std::map<SDL_FingerID, int> fingers;      // SDL finger -> our finger id (1.., the mouse is 0)
    Gamepads pads;
    WindowPlacement placement;

    bool InitVideo();
    void ChoosePlacement();
    void RememberWindow();
    static bool HasDisplay();
    bool InitWindow();
    bool InitHeadless();
    static bool IsCpuDriver(SDL_Renderer* renderer);
    bool StartOwnRaster();
    void PresentOwnRaster();
    bool UseWindowSurface();
    void PresentToSurface();
    void InitAudio();
    void InitServices();
    void OpenLogFile();
    void PumpEvents();
    void HandleWindowEvent(const SDL_WindowEvent& e);
    void HandleFinger(const SDL_TouchFingerEvent& e, TouchPhase phase);
    void HandleKey(const SDL_KeyboardEvent& e);
    void HandleWheel(const SDL_MouseWheelEvent& e);
    glm::vec2 MousePixels(int x, int y) const;
    void SetPaused(bool paused);
    void UpdateScreenSize();
    void RunFrame();
    void RunHooks(Stage stage);
    void Render();
    SDL_Rect FullFrame() const;
    void AddDamage(const SDL_Rect& rect);
    void MaybeScreenshot();
    float NextDelta();
    void Pace();
    void WaitUntil(std::chrono::steady_clock::time_point from, std::chrono::duration<double> after);
    int ScreenshotFrame() const;
};

Engine& Engine::I() {
    static Engine engine;
    return engine;
}

Engine::Engine() : _impl(new Impl) {}

// XDG_DATA_HOME first, then HOME ("/home/ann" gives "/home/ann/.local/share/tessa"), then the
// current folder. A variable set to nothing counts as unset.
std::filesystem::path Engine::DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "tessa";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "tessa";
    return std::filesystem::current_path() / "tessa-data";
}

// A second Init shuts the running engine down first. On false the engine is not initialised, and
// Run returns 1.
bool Engine::Init(const EngineConfig& config) {
    if (_impl->initialized)
        Shutdown();
    auto& d = *_impl;
    d.config = config;
    if (d.config.dataDir.empty())
        d.config.dataDir = DefaultDataDir();
    if (d.config.assetsDir.empty())
        d.config.assetsDir = TESSA_SOURCE_ASSETS;
    // Without pacing there is no wait between frames, so measured deltas would hang on the speed
    // of the machine. Game time moves 1/60 s a frame instead, unless the config fixes another
    // step.
    if (!d.config.paced && d.config.fixedDelta <= 0.0f)
        d.config.fixedDelta = kTargetFrameSeconds;
    d.frameDelta = d.config.fixedDelta;
    Log::SetQuiet(d.config.quiet);
    // Before the log and the settings are opened, so a second game on the folder stops here
    // without touching the files of the first.
    if (!d.dataDirLock.Take(d.config.dataDir)) {
        std::cerr << "tessa: " << d.dataDirLock.error() << "\n";
        return false;
    }
    // Before the window: it opens where the stored settings say.
    d.OpenLogFile();
    SettingsStore::I().Open(d.config.dataDir);
    if (!d.InitVideo()) {
        // Shutdown copes with a half-built state: it releases the lock, closes the settings and
        // frees whatever part of the video came up.
        Shutdown();
        return false;
    }
    d.InitAudio();
    d.pads.Init(!d.config.headless);
    d.InitServices();
    d.initialized = true;
    d.lastFrame = std::chrono::steady_clock::now();
    return true;
}

bool Engine::Impl::InitVideo() {
    if (config.headless) {
        // Dummy drivers: no display, no sound card needed.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The 1 overwrites a value from the user's environment. SDL reads these variables when its
        // subsystems start, so they are set before SDL_Init.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::cerr << "tessa: no display available (" << SDL_GetError()
                  << "); run with --headless to play without a window\n";
        return false;
    }
    // Set at once, so that a failure further down still leads to SDL_Quit in Shutdown.
    sdlUp = true;
    // Needs SDL's video up, for the displays' bounds, and the settings open, for the stored place.
    ChoosePlacement();
    if (config.headless)
        return InitHeadless();
    if (!HasDisplay()) {
        std::cerr << "tessa: no display available (SDL found only its \""
                  << SDL_GetCurrentVideoDriver()
                  << "\" driver); run with --headless to play without a window\n";
        return false;
    }
    return InitWindow();
}

// SDL falls back to its offscreen (or dummy) driver when there is no display; a window there
// would be invisible, so it counts as no display unless SDL_VIDEODRIVER asked for it.
bool Engine::Impl::HasDisplay() {
    // SDL gives null when no driver is running, and a std::string cannot be built from null.
    std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver != "offscreen" && driver != "dummy")
        return true;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    return asked && driver == asked;
}

// The placement's x and y go to SDL_CreateWindow as they are, so its own mark for "centred" must
// be SDL's number.
static_assert(WindowPlacement::kCentred == SDL_WINDOWPOS_CENTERED);

// Headless runs know no display: they keep what was stored, for the next windowed run.
void Engine::Impl::ChoosePlacement() {
    std::vector<WindowPlacement::Area> displays;
    // Headless runs skip the loop and pass an empty list. Usable bounds leave out space the
    // desktop keeps for itself, such as task bars.
    for (int i = 0; !config.headless && i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0)
            displays.push_back({r.x, r.y, r.w, r.h});
    }
    placement = WindowPlacement::Choose(WindowPlacement::Load(),
                                        {config.width, config.height, config.fullscreen}, displays,
                                        kWindowWidth, kWindowHeight);
}

bool Engine::Impl::InitWindow() {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    const WindowPlacement& p = placement;
    window = SDL_CreateWindow("Tessa", p.x, p.y, p.width, p.height, p.Flags());
    if (!window) {
        std::cerr << "tessa: cannot open a window (" << SDL_GetError()
                  << "); run with --headless to play without a window\n";
        return false;
    }
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::cerr << "tessa: cannot create a renderer: " << SDL_GetError() << '\n';
        return false;
    }
    // The flags asked for above are wishes; the renderer tells whether it really waits for vsync.
    // Pace picks its way of waiting by this.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // A value in the config wins over the driver test. The test needs the renderer to exist
    // already, since it asks the live OpenGL context.
    if (config.ownRaster.value_or(IsCpuDriver(renderer)) && !StartOwnRaster())
        return false;
    SDL_DisableScreenSaver();
    // After StartOwnRaster, which may change where the output size is read from and set the frame
    // memory that limits it.
    UpdateScreenSize();
    return true;
}

// An OpenGL renderer whose driver runs on the CPU: its triangles cost far more than our own
// rasteriser's spans.
bool Engine::Impl::IsCpuDriver(SDL_Renderer* renderer) {
#ifdef __EMSCRIPTEN__
    // A page's WebGL hides its driver, and is often drawn on the CPU (no GPU, or a blocked one);
    // our rasteriser draws only what changed and hands the page one texture.
    (void)renderer;
    return true;
#else
    SDL_RendererInfo info{};
    // rfind at position 0 is a "starts with" test: "opengl" and "opengles2" go on to the driver
    // check, while a name such as "software" returns false here.
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
        std::string(info.name).rfind("opengl", 0) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    // Fetched through SDL, so the program need not link to OpenGL itself. If the function or its
    // answer is missing, the name stays empty and the driver counts as a GPU's.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01) : nullptr;  // GL_RENDERER
    std::string driver = name ? reinterpret_cast<const char*>(name) : "";
    std::transform(driver.begin(), driver.end(), driver.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The names of Mesa's software drivers, searched for anywhere in the lowered text because the
    // driver adds details around them.
    return driver.find("llvmpipe") != std::string::npos ||
           driver.find("softpipe") != std::string::npos ||
           driver.find("swrast") != std::string::npos;
#endif
}

// The frame memory is as large as the largest display (or the window, if larger), so that the
// software renderer, which every text and image texture belongs to, lives as long as the run
// while the window is resized.
bool Engine::Impl::StartOwnRaster() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    // Width and height grow apart from each other: displays of 1920 x 1080 and 1080 x 1920 give a
    // frame of 1920 x 1920, which holds a full-screen window on either.
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDesktopDisplayMode(i, &mode) == 0)
            w = std::max(w, mode.w), h = std::max(h, mode.h);
    }
    frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* own = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    if (!own) {
        std::cerr << "tessa: cannot create the window's frame memory: " << SDL_GetError() << '\n';
        return false;
    }
    // The roles swap here: the game draws with the software renderer from now on, and the window's
    // renderer merely shows the result. A failure above leaves `renderer` as it was, for Shutdown
    // to destroy.
    shown = renderer;
    renderer = own;
    toSurface = UseWindowSurface();
    // UseWindowSurface destroys the window's renderer before it tries the surface, and making a
    // new one may fail. With neither there is no way to show the frame.
    if (!toSurface && !shown) {
        std::cerr << "tessa: cannot create a renderer: " << SDL_GetError() << '\n';
        return false;
    }
    if (toSurface)
        vsync = false;  // the loop paces itself
    Log::Write(LogLevel::Log, "drawing the window with our own rasteriser (" + std::to_string(w) +
                                  " x " + std::to_string(h) + " frame memory)");
    return true;
}

// A CPU driver would copy the frame again and draw it as a textured quad; the window's own surface
// (shared memory on X11) takes it with one copy. Pages keep their texture.
bool Engine::Impl::UseWindowSurface() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // else SDL shows it through GL again
    // SDL does not allow a window surface beside a renderer on the same window, so the renderer
    // must go before the surface is asked for.
    SDL_DestroyRenderer(shown);
    shown = nullptr;
    if (SDL_GetWindowSurface(window)) {
        // Pixels are copied as they are; blending would mix them with what the surface held
        // before.
        SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
        return true;
    }
    Log::Write(LogLevel::Warning, std::string("the window has no surface of its own (") +
                                      SDL_GetError() + "); showing the frame through the renderer");
    shown = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    return false;
#endif
}

void Engine::Impl::PresentToSurface() {
    // Asked for anew at each present, because resizing the window makes the earlier surface
    // invalid.
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    if (!surface) {
        LogError(std::string("cannot show the frame: ") + SDL_GetError());
        return;
    }
    SDL_Rect part = damage;
    const SDL_Rect size{0, 0, surface->w, surface->h};
    if (!SDL_RectEquals(&size, &lastSurface))
        part = FullFrame();  // a new surface (resized) holds nothing yet
    lastSurface = size;
    // SDL may hold drawing commands back in a batch; they must have reached the frame's pixels
    // before these are read below.
    SDL_RenderFlush(renderer);
    // The damage is clipped to the screen size, which may differ from the surface's size; the copy
    // below must stay inside both.
    if (!SDL_IntersectRect(&part, &size, &part))
        return;
    const SDL_PixelFormat* f = surface->format;
    // Four bytes a pixel with red, green and blue in the places ARGB8888 has them, and pixels that
    // can be reached without locking.
    if (f->BytesPerPixel == 4 && f->Rmask == 0xFF0000u && f->Gmask == 0xFF00u &&
        f->Bmask == 0xFFu && !SDL_MUSTLOCK(surface)) {
        // The same layout (alpha unused): rows are copied as they are, which SDL's converting
        // blit does pixel by pixel.
        for (int y = part.y; y < part.y + part.h; ++y) {
            // Byte offset of the row's first damaged pixel. With a pitch of 1800, y = 2 and x = 10
            // give 2 * 1800 + 10 * 4 = 3640. The two pitches differ, since the frame is usually
            // wider than the window.
            const size_t from = static_cast<size_t>(y) * frame->pitch + part.x * 4;
            const size_t to = static_cast<size_t>(y) * surface->pitch + part.x * 4;
            std::memcpy(static_cast<Uint8*>(surface->pixels) + to,
                        static_cast<const Uint8*>(frame->pixels) + from, part.w * 4);
        }
    } else {
        // The blit writes the clipped rectangle back into its target argument, so it gets a copy
        // and `part` stays whole for the update below.
        SDL_Rect to = part;
        SDL_BlitSurface(frame, &part, surface, &to);
    }
    SDL_UpdateWindowSurfaceRects(window, &part, 1);
}

void Engine::Impl::PresentOwnRaster() {
    if (toSurface) {
        PresentToSurface();
        return;
    }
    const SDL_Rect full = FullFrame();
    if (!stream || streamW != full.w || streamH != full.h) {
        if (stream)
            SDL_DestroyTexture(stream);
        stream = SDL_CreateTexture(shown, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   full.w, full.h);
        streamW = full.w, streamH = full.h;
        // A new texture holds nothing yet, so the whole frame is sent, however small the change
        // was.
        damage = full;
        if (!stream)
            LogError(std::string("cannot show the frame: ") + SDL_GetError());
    }
    if (!stream)
        return;
    SDL_RenderFlush(renderer);
    // The address of the damage's top left pixel. The frame's own pitch goes along, so that SDL
    // steps over the rest of each row.
    const auto* pixels = static_cast<const Uint8*>(frame->pixels) +
                         static_cast<size_t>(damage.y) * frame->pitch + damage.x * 4;
    // The texture keeps what earlier frames sent, so the damaged part is enough. The copy to the
    // window is whole all the same, because a back buffer is undefined after a present.
    SDL_UpdateTexture(stream, &damage, pixels, frame->pitch);
    SDL_SetTextureBlendMode(stream, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(shown, stream, nullptr, nullptr);
    SDL_RenderPresent(shown);
}

bool Engine::Impl::InitHeadless() {
    int w = config.width > 0 ? config.width : kHeadlessWidth;
    int h = config.height > 0 ? config.height : kHeadlessHeight;
    frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (frame)
        renderer = SDL_CreateSoftwareRenderer(frame);
    if (!renderer) {
        std::cerr << "tessa: cannot create the headless frame: " << SDL_GetError() << '\n';
        return false;
    }
    UpdateScreenSize();
    return true;
}

void Engine::Impl::InitAudio() {
    if (config.headless || !config.audio)
        return;
    // A missing sound device does not fail Init; `audio` just stays false. If the subsystem does
    // not start, the mixer is not tried. The buffer of 1024 samples at 44100 Hz is about 23 ms of
    // sound.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Write(LogLevel::Warning,
                   std::string("no audio device: ") + SDL_GetError() + "; running silent");
        return;
    }
    audio = true;
}

// Before the stored settings open, so that their errors reach the file too. A data folder that
// cannot hold the log leaves it in the temp folder, where the player can still find it.
void Engine::Impl::OpenLogFile() {
    std::error_code ec;
    std::filesystem::create_directories(config.dataDir, ec);
    if (Log::SetFile(config.dataDir / "tessa.log"))
        return;
    const std::filesystem::path fallback = std::filesystem::temp_directory_path(ec) / "tessa.log";
    if (Log::SetFile(fallback))
        Log::Write(LogLevel::Warning, "the data folder " + config.dataDir.string() +
                                          " cannot hold the log; logging to " + fallback.string());
}

void Engine::Impl::InitServices() {
    // The resets come before the config's values: Device::Reset clears the language and the
    // network state, and would undo them if it ran later.
    Time::Reset();
    Input::Reset();
    Resources::Reset();
    Resources::SetRoot(config.assetsDir);
    Device::Reset();
    if (!config.lang.empty())
        Device::SetSystemLanguage(Device::LanguageFromCodeOrName(config.lang));
    if (config.offline)
        Device::SetInternetReachability(NetworkReachability::NotReachable);
    // Without a seed in the config, the low 32 bits of the clock's ticks serve. The log line below
    // names the seed, so a run's draws can be had again by passing it in.
    std::uint32_t seed = config.seed
                             ? *config.seed
                             : static_cast<std::uint32_t>(Clock::Now().time_since_epoch().count());
    Random::Seed(seed);
    Log::Write(LogLevel::Log, "random seed " + std::to_string(seed));
}

void Engine::Impl::UpdateScreenSize() {
    int w = 0, h = 0;
    // The size comes from whatever shows the frame: the window's surface, the renderer behind the
    // frame memory, or the one renderer there is. If it cannot be read, the old size stays.
    if (toSurface) {
        const SDL_Surface* surface = SDL_GetWindowSurface(window);
        if (!surface)
            return;
        w = surface->w, h = surface->h;
    } else if (SDL_GetRendererOutputSize(shown ? shown : renderer, &w, &h) != 0) {
        return;
    }
    // The frame memory does not grow during the run. A window of 2000 x 1000 over a frame of 1920
    // x 1080 is drawn as 1920 x 1000. `shown` or `toSurface` implies that `frame` exists.
    if ((shown || toSurface) && (w > frame->w || h > frame->h)) {
        Log::Write(LogLevel::Warning, "the window is larger than its frame memory; drawing " +
                                          std::to_string(frame->w) + " x " +
                                          std::to_string(frame->h));
        w = std::min(w, frame->w), h = std::min(h, frame->h);
    }
    Screen::SetSize(w, h);
}

// The windowed size and position, for the next start; full screen keeps them as they were.
void Engine::Impl::RememberWindow() {
    if (!window || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ||
        (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED))
        return;
    // Copied so that the full-screen flag is carried over. The comparison keeps events that
    // changed nothing from saving again.
    WindowPlacement now = placement;
    SDL_GetWindowPosition(window, &now.x, &now.y);
    SDL_GetWindowSize(window, &now.width, &now.height);
    if (now == placement)
        return;
    placement = now;
    placement.Save();
}

glm::vec2 Engine::Impl::MousePixels(int x, int y) const {
    // Mouse positions are in window points; high-DPI screens have more pixels per point.
    int ww = 1, wh = 1;
    if (window)
        SDL_GetWindowSize(window, &ww, &wh);
    float sx = window ? float(Screen::width()) / float(ww) : 1.0f;
    float sy = window ? float(Screen::height()) / float(wh) : 1.0f;
    // SDL counts y from the top, the game from the bottom. With a screen 1600 pixels high in a
    // window of 800 points, y = 200 gives 1600 - 200 * 2 = 1200.
    return {x * sx, Screen::height() - y * sy};
}

void Engine::Impl::HandleFinger(const SDL_TouchFingerEvent& e, TouchPhase phase) {
    auto it = fingers.find(e.fingerId);
    if (it == fingers.end()) {
        // A move or lift of a finger whose touch-down was not seen is dropped; it would be a touch
        // without a beginning.
        if (phase != TouchPhase::Began)
            return;
        int id = 1;
        // Takes the lowest free id: with 1 and 3 down, the next finger becomes 2.
        while (std::any_of(fingers.begin(), fingers.end(), [&](auto& f) { return f.second == id; }))
            ++id;
        it = fingers.emplace(e.fingerId, id).first;
    }
    // SDL gives finger positions as fractions from 0 to 1 with y from the top, hence the scaling
    // and the flip.
    glm::vec2 pos{e.x * Screen::width(), (1.0f - e.y) * Screen::height()};
    Input::DeviceTouch(it->second, phase, pos);
    // After the report above, which still uses the entry. The id is then free for the next finger.
    if (phase == TouchPhase::Ended)
        fingers.erase(it);
}

// Tells the game of a change once: minimising usually brings a loss of focus too, and the second
// event finds the state already set. Resuming broadcasts in the reverse order of pausing. Settings
// are flushed on the way out, as the system may end a program in the background.
void Engine::Impl::SetPaused(bool pause) {
    if (pause == paused)
        return;
    paused = pause;
    if (pause) {
        GameObject::BroadcastFocus(false);
        GameObject::BroadcastPause(true);
        SettingsStore::I().Flush();
    } else {
        GameObject::BroadcastPause(false);
        GameObject::BroadcastFocus(true);
    }
}

void Engine::Impl::HandleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Focus alone does not resume a window that is still minimised; RESTORED does that.
            SetPaused(minimized);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            minimized = true;
            SetPaused(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            minimized = false;
            wholeNext = true;
            SetPaused(false);
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // First the size, then the redraw: the whole frame is measured by Screen, which this
            // call updates.
            UpdateScreenSize();
            RememberWindow();
            wholeNext = true;
            break;
        case SDL_WINDOWEVENT_MOVED:
            RememberWindow();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            wholeNext = true;
            break;
        case SDL_WINDOWEVENT_HIDDEN:
            hidden = true;
            break;
        case SDL_WINDOWEVENT_SHOWN:
            hidden = false;
            wholeNext = true;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quit = true;
            break;
        default:
            break;
    }
}

void Engine::Impl::HandleKey(const SDL_KeyboardEvent& e) {
    if (e.type == SDL_KEYUP) {
        Input::DeviceKeyUp(e.keysym.sym);
        return;
    }
    // Held keys repeat. They leave here, so holding F9 switches the network once and does not flip
    // it back and forth.
    if (e.repeat) {
        Input::DeviceKeyRepeat(e.keysym.sym, ModsOf(e.keysym.mod));
        return;
    }
    if (e.keysym.sym == SDLK_F9)
        Device::ToggleNetwork();
    Input::DeviceKey(e.keysym.sym, ModsOf(e.keysym.mod));
}

void Engine::Impl::HandleWheel(const SDL_MouseWheelEvent& e) {
    // SDL also makes mouse events out of touches; those are left out.
    if (e.which == SDL_TOUCH_MOUSEID)
        return;
    // With a flipped wheel ("natural" scrolling) SDL reports opposite signs; the factor turns them
    // back.
    const float flip = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    Input::DeviceWheel(MousePixels(e.mouseX, e.mouseY), {e.preciseX * flip, e.preciseY * flip},
                       ModsOf(SDL_GetModState()));
}

void Engine::Impl::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // The pads see each event first, and one they take goes no further.
        if (pads.Handle(e))
            continue;
        switch (e.type) {
            case SDL_QUIT:
                quit = true;
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(e.window);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                HandleKey(e.key);
                break;
            case SDL_MOUSEWHEEL:
                HandleWheel(e.wheel);
                break;
            case SDL_DROPFILE:
                Input::DeviceDrop(e.drop.file);
                // SDL hands the dropped file's name over to the receiver, who must free it.
                SDL_free(e.drop.file);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // The right button counts as a click on its press; its release does nothing.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_RIGHT &&
                    e.type == SDL_MOUSEBUTTONDOWN)
                    Input::DeviceSecondaryClick(MousePixels(e.button.x, e.button.y));
                // Mouse events that SDL made from a touch are skipped, because the same finger
                // also arrives as a finger event and would count twice.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                Input::DeviceTouch(
                    0, e.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended,
                    MousePixels(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID)
                    break;
                // Reported for a move with or without a button, while touch 0 moves along only
                // with the left button held.
                Input::DevicePointerMoved();
                if (!(e.motion.state & SDL_BUTTON_LMASK))
                    break;
                Input::DeviceTouch(0, TouchPhase::Moved, MousePixels(e.motion.x, e.motion.y));
                break;
            case SDL_FINGERDOWN:
                HandleFinger(e.tfinger, TouchPhase::Began);
                break;
            case SDL_FINGERMOTION:
                HandleFinger(e.tfinger, TouchPhase::Moved);
                break;
            case SDL_FINGERUP:
                HandleFinger(e.tfinger, TouchPhase::Ended);
                break;
            default:
                break;
        }
    }
}

float Engine::Impl::NextDelta() {
    auto now = std::chrono::steady_clock::now();
    float measured = std::chrono::duration<float>(now - lastFrame).count();
    // Updated even when the delta is fixed, because Pace counts the next frame's time from it.
    lastFrame = now;
    if (frameDelta > 0.0f)
        return frameDelta;
    if (Time::frameCount() == 0)
        return kTargetFrameSeconds;
    // Time the loop chose to sleep is no stall. After resting 2 s, a measured 2.02 s lies below
    // the limit of 2 + 0.33 and passes whole; capped at 0.33 s, the game's timers would fall
    // behind.
    const float rest = static_cast<float>(rested.count());
    rested = {};
    return std::min(measured, rest + kMaxFrameSeconds);
}

void Engine::Impl::RunHooks(Stage stage) {
    // Calling from a copy keeps the walk over the map intact. A hook that is removed by an earlier
    // one of its stage still runs this once.
    std::vector<Hook> due;  // a hook may add or remove hooks
    for (auto& [id, h] : hooks) {
        if (h.stage != stage)
            continue;
        due.push_back(h.hook);
        if (stage == Stage::Update && !h.reportsDue)
            Due::NextFrame();
    }
    const char* name = stage == Stage::Update   ? "an update hook"
                       : stage == Stage::Damage ? "a damage hook"
                                                : "a render hook";
    for (auto& h : due) Guarded(name, h);
}

// A positive `atFrame` wins, else the run's last frame is meant. Frame counts are not negative, so
// -1 matches no frame. A negative result with a file name given makes Run write the picture after
// its loop.
int Engine::Impl::ScreenshotFrame() const {
    if (config.screenshot.empty())
        return -1;
    return config.atFrame > 0 ? config.atFrame : config.frames;
}

void Engine::Impl::MaybeScreenshot() {
    if (ScreenshotFrame() != Time::frameCount())
        return;
    if (!Engine::I().SaveScreenshot(config.screenshot))
        screenshotFailed = true;
}

SDL_Rect Engine::Impl::FullFrame() const {
    return {0, 0, Screen::width(), Screen::height()};
}

// Grows the damage to the box around old and new: {0, 0, 10, 10} and {90, 90, 10, 10} become {0,
// 0, 100, 100}. A rectangle outside the frame adds nothing.
void Engine::Impl::AddDamage(const SDL_Rect& rect) {
    SDL_Rect clipped;
    const SDL_Rect full = FullFrame();
    if (!SDL_IntersectRect(&rect, &full, &clipped))
        return;
    if (SDL_RectEmpty(&damage))
        damage = clipped;
    else
        SDL_UnionRect(&damage, &clipped, &damage);
}

// Damage hooks say what changed, the background is cleared if needed, render hooks draw, and the
// result is shown. With empty damage nothing is presented, and the window keeps its picture.
void Engine::Impl::Render() {
    presented = false;
    if (!config.render || hidden || minimized) {
        // Nothing drawn now; what is shown later is drawn afresh.
        wholeNext = true;
        damage = {0, 0, 0, 0};
        return;
    }
    RunHooks(Stage::Damage);
    const bool partial = frame != nullptr;  // only a kept frame can be drawn in part
    // A screenshot frame is drawn whole. Without frame memory, the smallest change also means the
    // whole frame, since the back buffer does not keep the last picture.
    if (wholeNext || config.redrawAll || ScreenshotFrame() == Time::frameCount() ||
        (!partial && !SDL_RectEmpty(&damage))) {
        damage = FullFrame();
    }
    // Reset before the render hooks run, so an Invalidate() from one of them holds for the next
    // frame.
    wholeNext = false;
    // Frame memory of our own under an opaque backdrop is painted over whole: no clear.
    if (!SDL_RectEmpty(&damage) && !(frame && coversScreen && coversScreen())) {
        // A clip rectangle left over from earlier drawing would cut the clearing short.
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, &damage);
    }
    RunHooks(Stage::Render);  // they draw inside the damage only
    MaybeScreenshot();        // before present: a window's back buffer is undefined afterwards
    if (!SDL_RectEmpty(&damage)) {
        // With frame memory this present finishes the drawing there; the window sees it through
        // PresentOwnRaster.
        SDL_RenderPresent(renderer);
        if (shown || toSurface)
            PresentOwnRaster();
        presented = true;
        ++stats.presents;
        // Widened before the multiplication, as the sum over a long run outgrows an int.
        stats.drawnPixels += static_cast<long long>(damage.w) * damage.h;
        stats.lastDamage = damage;
    }
    damage = {0, 0, 0, 0};
}

// The order matters. Due is emptied before anything can report to it, and input is polled before
// its keys are asked. Time is set before the updates that use it. Workers' results are drained
// before the objects update, so they count in this frame. Drawing comes after all updates, and the
// objects' frame closes last.
void Engine::Impl::RunFrame() {
    GameObject::BeginFrame();
    Due::BeginFrame();
    Input::Poll();
    if (Input::keyDown(SDLK_F11) || Input::keyDown(SDLK_RETURN, KeyModAlt) ||
        Input::keyDown(SDLK_KP_ENTER, KeyModAlt))
        Engine::I().ToggleFullscreen();
    Time::BeginFrame(NextDelta());
    MainQueue::Drain();
    if (MainQueue::Pending() > 0)
        Due::NextFrame();  // posted while it drained
    GameObject::UpdateAll();
    Guarded("resource loads", [] { Resources::PumpAsync(); });
    Guarded("routines", [] { Routines::ResumeAll(); });
    RunHooks(Stage::Update);
    Render();
    GameObject::EndFrame();
}

// Waits for the next frame's time: a frame after a presented one is due at the frame rate, else
// when something is due (engine::Due); an input event ends the wait early. A vsync present has
// mostly waited already.
void Engine::Impl::Pace() {
#ifdef __EMSCRIPTEN__
    SettingsStore::I().Flush();  // the page has no writer thread: the frame's changes go now
    if (config.paced)
        Browser::WaitForAnimationFrame();  // the page paces; its events arrive meanwhile
#else
    if (!config.paced)
        return;
    using namespace std::chrono;
    const duration<double> frameTime(kTargetFrameSeconds);
    // A presented frame may be part of an animation, so the next one follows at the frame rate
    // whatever was reported.
    const duration<double> soonest(presented ? 0.0 : Due::Soonest());
    if (soonest > frameTime) {
        // NextDelta adds this to its limit. Work due in 2 s gives about 1.98 s of rest. With
        // nothing due it is infinite, and the measured time then passes without a cap.
        rested = soonest - frameTime;
        WaitUntil(lastFrame, soonest);
        return;
    }
    const auto next = lastFrame + duration_cast<steady_clock::duration>(frameTime);
    // Cut down to whole milliseconds: with 11.7 ms left it is 11, and less than one millisecond is
    // not waited for.
    const auto left = duration_cast<milliseconds>(next - steady_clock::now());
    if (left.count() <= 0)
        return;
    if (presented && vsync) {
        std::this_thread::sleep_until(next);
        return;
    }
    // The null pointer leaves the event in the queue for PumpEvents. On a timeout the sleep covers
    // the fraction of a millisecond cut off above.
    if (SDL_WaitEventTimeout(nullptr, static_cast<int>(left.count())) == 0)
        std::this_thread::sleep_until(next);
#endif
}

// Sleeps until `after` past `from` (rounded up to the millisecond: waking early would run a frame
// for nothing), or forever when it is infinite, unless an input event comes first.
void Engine::Impl::WaitUntil(std::chrono::steady_clock::time_point from,
                             std::chrono::duration<double> after) {
    using namespace std::chrono;
    // An infinite time cannot be turned into clock ticks, so it is handled before the conversion
    // below.
    if (after.count() == std::numeric_limits<double>::infinity()) {
        SDL_WaitEvent(nullptr);
        return;
    }
    const auto until = from + duration_cast<steady_clock::duration>(after);
    // Works out the time left again after a timeout, in case the wait ended a little early. 2.3 ms
    // left is waited for as 3.
    for (;;) {
        const auto left = duration<double, std::milli>(until - steady_clock::now()).count();
        if (left <= 0 || SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(left))) != 0)
            return;
    }
}

// One frame for callers that drive the engine themselves: it neither waits nor looks at the quit
// flags.
void Engine::Step() {
    auto& d = *_impl;
    GameObject::BeginFrame();  // hooks run by events must not free objects mid-walk
    d.PumpEvents();
    d.RunFrame();
}

int Engine::Run() {
    auto& d = *_impl;
    if (!d.initialized)
        return 1;
    // Two ways to stop: `quit` comes from SDL's events, quitRequested from the game's own call to
    // Device::Quit.
    while (!d.quit && !Device::quitRequested()) {
        GameObject::BeginFrame();
        d.PumpEvents();
        if (d.quit)
            break;
        if (d.minimized) {
            // In the background the game does not run; wait for the window to come back.
            GameObject::EndFrame();
            // Wakes at an event, which stays queued for PumpEvents, or after 100 ms. The frame
            // count stands still meanwhile, so a limit on frames is not used up.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        d.RunFrame();
        if (d.config.frames > 0 && Time::frameCount() >= d.config.frames)
            break;
        if (Device::quitRequested())
            break;  // not after a sleep
        d.Pace();
    }
    // Leaving the loop right after the events skips RunFrame and its EndFrame; this closes the
    // frame begun there.
    GameObject::EndFrame();
    SettingsStore::I().Flush();
    Log::Write(LogLevel::Log, "frames " + std::to_string(Time::frameCount()) + ", presented " +
                                  std::to_string(d.stats.presents) + ", drawn " +
                                  std::to_string(d.stats.drawnPixels) + " pixels");
    int shotFrame = d.ScreenshotFrame();
    // The frame asked for was not reached, for example frame 100 in a run closed at 40. That
    // counts as a failed run, so the caller sees exit code 1.
    if (shotFrame > Time::frameCount()) {
        LogError("no screenshot: the run ended at frame " + std::to_string(Time::frameCount()) +
                 ", before frame " + std::to_string(shotFrame));
        return 1;
    }
    // No frame was named, so the picture shows the state at the end of the run.
    if (shotFrame < 0 && !d.config.screenshot.empty() && !SaveScreenshot(d.config.screenshot))
        return 1;
    return d.screenshotFailed ? 1 : 0;
}

// Reads the pixels back through the game's renderer, so it works alike with a window and headless.
// Rendering must be on. During a run it belongs before the present, as in Render.
bool Engine::SaveScreenshot(const std::filesystem::path& file) {
    auto& d = *_impl;
    if (!d.renderer)
        return false;
    if (!d.config.render) {
        LogError("cannot write screenshot " + file.string() + ": rendering is off");
        return false;
    }
    const SDL_Rect full = d.FullFrame();
    SDL_Surface* shot =
        SDL_CreateRGBSurfaceWithFormat(0, full.w, full.h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = shot &&
              SDL_RenderReadPixels(d.renderer, &full, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                   shot->pitch) == 0 &&
              IMG_SavePNG(shot, file.c_str()) == 0;
    if (!ok)
        LogError("cannot write screenshot " + file.string() + ": " + SDL_GetError());
    if (shot)
        SDL_FreeSurface(shot);
    return ok;
}

// Owners go before what they use: objects and teardown steps first, then routines and resources,
// then settings, lock and log, and SDL's parts last. Init also calls this after a failed start,
// hence the tests for parts that may not exist.
void Engine::Shutdown() {
    auto& d = *_impl;
    MainQueue::Drain();  // results posted before the end still reach their owners
    GameObject::DestroyAll();
    Teardown::RunAll();
    MainQueue::Clear();  // what workers posted as their owners stopped them
    Routines::Reset();
    Resources::Reset();
    SettingsStore::I().Close();
    // After the settings are closed, so that another game cannot take the folder while this one
    // still writes.
    d.dataDirLock.Release();
    Log::SetFile({});
    Input::Reset();
    d.pads.CloseAll();
    if (d.audio)
        Mix_CloseAudio();
    // Dependants first: the software renderer before the frame it draws into, the stream texture
    // before the renderer that made it, the renderers before their window, and SDL itself at the
    // end.
    if (d.renderer)
        SDL_DestroyRenderer(d.renderer);
    if (d.stream)
        SDL_DestroyTexture(d.stream);
    if (d.shown)
        SDL_DestroyRenderer(d.shown);
    if (d.frame)
        SDL_FreeSurface(d.frame);
    if (d.window)
        SDL_DestroyWindow(d.window);
    if (d.sdlUp)
        SDL_Quit();
    // Back to the state of a new Impl, since the singleton may be initialised again. Hooks are
    // dropped too and must be added anew after the next Init.
    d.hooks.clear();
    d.coversScreen = nullptr;
    d.fingers.clear();
    d.placement = {};
    d.window = nullptr;
    d.renderer = nullptr;
    d.shown = nullptr;
    d.stream = nullptr;
    d.streamW = d.streamH = 0;
    d.toSurface = false;
    d.lastSurface = {0, 0, 0, 0};
    d.frame = nullptr;
    d.audio = d.vsync = d.sdlUp = d.initialized = false;
    d.quit = d.paused = d.minimized = d.hidden = d.screenshotFailed = d.presented = false;
    d.wholeNext = true;
    d.damage = {0, 0, 0, 0};
    d.rested = {};
    d.stats = {};
    Device::Reset();
}

bool Engine::IsInitialized() const {
    return _impl->initialized;
}

const EngineConfig& Engine::config() const {
    return _impl->config;
}

// Above zero fixes the step; zero or less returns to measured time. Init overwrites this with the
// config's value, so call it afterwards.
void Engine::SetFrameDelta(float seconds) {
    _impl->frameDelta = seconds;
}

void Engine::SetRendering(bool on) {
    _impl->config.render = on;
}

// Ids start at 1 and are not used again, not even after Shutdown, so an old id cannot hit a newer
// hook.
int Engine::AddHook(Stage stage, Hook hook, bool reportsDue) {
    int id = _impl->nextHookId++;
    _impl->hooks[id] = HookEntry{stage, std::move(hook), reportsDue};
    return id;
}

// An unknown id does nothing. May be called from within a hook, since RunHooks walks a copy.
void Engine::RemoveHook(int id) {
    _impl->hooks.erase(id);
}

const WindowPlacement& Engine::windowPlacement() const {
    return _impl->placement;
}

// The flag is turned first and turned back if SDL refuses, in which case nothing is saved. Without
// a window just the flag changes and is stored.
void Engine::ToggleFullscreen() {
    auto& d = *_impl;
    d.placement.fullscreen = !d.placement.fullscreen;
    if (d.window &&
        SDL_SetWindowFullscreen(d.window,
                                d.placement.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        LogError(std::string("cannot switch full screen: ") + SDL_GetError());
        d.placement.fullscreen = !d.placement.fullscreen;
        return;
    }
    if (d.window && !d.placement.fullscreen) {
        // Back to the windowed place it had: not every window manager restores it.
        SDL_SetWindowSize(d.window, d.placement.width, d.placement.height);
        SDL_SetWindowPosition(d.window, d.placement.x, d.placement.y);
    }
    d.placement.Save();
    Log::Write(LogLevel::Log, d.placement.fullscreen ? "full screen on" : "full screen off");
}

// Makes the whole next frame stale, while the overload with a rectangle adds to the damage being
// gathered now.
void Engine::Invalidate() {
    _impl->wholeNext = true;
}

void Engine::Invalidate(const SDL_Rect& rect) {
    _impl->AddDamage(rect);
}

SDL_Rect Engine::damage() const {
    return _impl->damage;
}

// An empty function means no opaque backdrop is known, so damaged parts are cleared before
// drawing.
void Engine::SetCoverTest(std::function<bool()> coversScreen) {
    _impl->coversScreen = std::move(coversScreen);
}

bool Engine::partialRedraw() const {
    return _impl->frame != nullptr;
}

const FrameStats& Engine::stats() const {
    return _impl->stats;
}

SDL_Window* Engine::window() const {
    return _impl->window;
}
SDL_Renderer* Engine::renderer() const {
    return _impl->renderer;
}
SDL_Surface* Engine::frameSurface() const {
    return _impl->frame;
}
bool Engine::hasAudio() const {
    return _impl->audio;
}

int Engine::RumblePads(float strength, int milliseconds) {
    const int pads = _impl->pads.Rumble(strength, milliseconds);
    Log::Write(LogLevel::Log, "rumble on " + std::to_string(pads) + " game pad(s) of " +
                                  std::to_string(_impl->pads.count()));
    return pads;
}

}  // namespace engine
