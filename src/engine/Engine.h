#pragma once
// The frame loop. Engine owns the run: the window (or none with headless), the renderer, frame
// pacing, and each frame, in order:
//   1. input poll (touches, keys, wheel, game pads, back key, focus / pause)
//   2. time advanced
//   3. every active behaviour's Update
//   4. asynchronous resource loads that are due complete, then routines resume
//   5. Update hooks (the UI toolkit)
//   6. Damage hooks, which report what changed on screen (Invalidate)
//   7. Render hooks, screenshot, present (unless rendering is off)
// and at its end the objects destroyed during the frame are freed.
//
// Drawing is retained: a frame is drawn and presented only when something invalidated part of
// it; the engine clears that part (damage()) and Render hooks draw only inside it. Where the
// frame's pixels persist (headless) the damage is what was invalidated; in a window, the whole
// frame. On a CPU driver (Mesa's llvmpipe, softpipe, swrast: no GPU) the window is drawn like a
// headless frame, by our own rasteriser into memory of our own, and copied into the window's own
// surface (a page: one streaming texture), so a window draws only what changed at any size. A paced
// frame that presents nothing waits for the next input event or the soonest time something is due
// (engine::Due) instead of running the game at 60 Hz; the time slept counts in full, so game time
// keeps up with the clock. Hidden or minimised, nothing is drawn. Headless runs use SDL's dummy
// drivers and a software renderer, so screenshots work without a display; they can run unpaced
// with a fixed frame delta (tests).
//
// The window opens where the stored settings say it was (see WindowPlacement) and keeps them up
// to date as it is moved, resized and switched to full screen; F11 and Alt+Enter switch the
// desktop's full screen on and off (headless runs keep the switch for the next windowed run).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/WindowPlacement.h"

#include <SDL_rect.h>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

struct EngineConfig {
    bool headless = false;
    int frames = -1;                  // stop after this many frames (-1: until quit)
    std::filesystem::path dataDir;    // empty: $XDG_DATA_HOME/tessa or ~/.local/share/tessa
    std::filesystem::path assetsDir;  // empty: the source tree's assets
    std::string lang;                 // overrides the system language
    bool offline = false;
    std::optional<std::uint32_t> seed;
    std::filesystem::path screenshot;  // write the frame as PNG (at atFrame, else the last frame)
    int atFrame = -1;
    bool paced = true;        // false: no waiting between frames
    float fixedDelta = 0.0f;  // > 0: every frame advances time by this (default for unpaced)
    // 0: the mode's default (window 450 x 800 points or the stored size, headless frame 750 x
    // 1334); a window of this size opens centred.
    int width = 0;
    int height = 0;
    bool fullscreen = false;  // open on the desktop's full screen
    bool quiet = false;
    bool audio = true;  // open an audio device (never in headless runs)
    // false: frames run everything but drawing and present (tests that look at no picture);
    // screenshots then fail.
    bool render = true;
    // Every frame is drawn whole, changed or not (measuring what a frame costs).
    bool redrawAll = false;
    // Draw the window with our own rasteriser (see above): unset, when the renderer is a CPU
    // driver.
    std::optional<bool> ownRaster;
};

// Counts kept by the frame loop since Init.
struct FrameStats {
    int presents = 0;
    long long drawnPixels = 0;  // area of every presented frame's damage
    SDL_Rect lastDamage{0, 0, 0, 0};
};

class Engine {
  public:
    static Engine& I();

    // Sets up everything the config asks for: SDL, window or headless surface, renderer,
    // resources root, stored settings in the data folder, log file, device state, random seed.
    // Returns false with a clear message on stderr when it cannot (no display: names --headless;
    // another game holds the data folder: names its process and the folder).
    bool Init(const EngineConfig& config);
    // Runs frames until quit, window close, or config.frames. Returns the process exit code.
    int Run();
    // Runs exactly one frame (tests drive the engine this way).
    void Step();
    // Takes the run down in the reverse of its making: the scene's objects, then what was
    // recorded with Teardown (singletons, the toolkit), then stored settings, window, renderer,
    // audio and SDL.
    void Shutdown();
    bool IsInitialized() const;

    const EngineConfig& config() const;
    // Test engines set the delta of the following frames (unpaced runs).
    void SetFrameDelta(float seconds);
    // Turns drawing on or off from the next frame (see EngineConfig::render).
    void SetRendering(bool on);

    enum class Stage { Update, Damage, Render };
    using Hook = std::function<void()>;
    // An Update hook keeps the loop from sleeping (engine::Due) unless it says it reports when
    // it is next needed itself (`reportsDue`).
    int AddHook(Stage stage, Hook hook, bool reportsDue = false);
    void RemoveHook(int id);

    // Marks the whole frame, or a rectangle of it (window pixels), to be drawn this frame.
    void Invalidate();
    void Invalidate(const SDL_Rect& rect);
    // Inside Render hooks: the part of the frame being drawn (empty: draw nothing).
    SDL_Rect damage() const;
    // Asked before a drawn frame is cleared: true when the Render hooks will paint every pixel of
    // the screen opaquely, so the damage need not be cleared first (unset: always cleared).
    void SetCoverTest(std::function<bool()> coversScreen);
    // Whether a damage smaller than the frame is drawn as such (else the frame is drawn whole).
    bool partialRedraw() const;
    const FrameStats& stats() const;

    SDL_Window* window() const;  // null when headless
    // Where the window opened and what it has become since (headless: what a window would have).
    const WindowPlacement& windowPlacement() const;
    // Full screen on or off (F11, Alt+Enter), remembered for the next start.
    void ToggleFullscreen();
    // The renderer that draws the frame: software when headless or drawing with our own
    // rasteriser (then the window's renderer only shows the frame).
    SDL_Renderer* renderer() const;
    // The memory the software renderer draws the frame into: headless, or a window drawn with
    // our own rasteriser (null otherwise). It may be larger than the frame.
    SDL_Surface* frameSurface() const;
    // Whether SDL_mixer is open (Mix_OpenAudio done); never in headless runs. Play clips only then.
    bool hasAudio() const;
    // A short rumble on every plugged game pad that has a motor (strength 0..1); returns how
    // many rumbled.
    int RumblePads(float strength, int milliseconds);
    // Writes the rendered frame as PNG. Headless: the last frame, at any time. In a window the
    // back buffer is only defined before present, so call it from a Render hook.
    bool SaveScreenshot(const std::filesystem::path& file);
    // The data folder when none is given: $XDG_DATA_HOME/tessa, else ~/.local/share/tessa.
    static std::filesystem::path DefaultDataDir();

  private:
    Engine();
    struct Impl;
    Impl* _impl;
};

}  // namespace engine
