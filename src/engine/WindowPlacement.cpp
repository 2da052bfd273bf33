/*
 * Settles where the window opens from three inputs: the stored placement, the command line's
 * request and the displays' usable areas. Choose works on its arguments alone, while Load and Save
 * go through SettingsStore, so a saved placement outlasts the run only if that store is open.
 * Flags then turns the result into SDL's terms.
 */
#include "engine/WindowPlacement.h"

#include <SDL.h>

#include <algorithm>

#include "engine/SettingsStore.h"

namespace engine {
namespace {

// Edges may touch: a window 1280 wide at x 0 is inside an area 1280 wide at x 0.
bool Inside(int x, int y, int w, int h, const WindowPlacement::Area& a) {
    return x >= a.x && y >= a.y && x + w <= a.x + a.width && y + h <= a.y + a.height;
}

bool SizeFits(int w, int h, const std::vector<WindowPlacement::Area>& displays) {
    return std::any_of(displays.begin(), displays.end(), [&](const WindowPlacement::Area& a) {
        return w <= a.width && h <= a.height;
    });
}

}  // namespace

std::optional<WindowPlacement> WindowPlacement::Load() {
    const SettingsStore& store = SettingsStore::I();
    if (!store.hasKey(KeyWidth) || !store.hasKey(KeyHeight))
        return std::nullopt;
    WindowPlacement p;
    p.width = store.getInt(KeyWidth, 0);
    p.height = store.getInt(KeyHeight, 0);
    p.x = store.getInt(KeyX, kCentred);
    p.y = store.getInt(KeyY, kCentred);
    p.fullscreen = store.getInt(KeyFullscreen, 0) != 0;
    return p;
}

void WindowPlacement::Save() const {
    SettingsStore& store = SettingsStore::I();
    store.setInt(KeyX, x);
    store.setInt(KeyY, y);
    store.setInt(KeyWidth, width);
    store.setInt(KeyHeight, height);
    store.setInt(KeyFullscreen, fullscreen ? 1 : 0);
}

WindowPlacement WindowPlacement::Choose(const std::optional<WindowPlacement>& stored,
                                        const Ask& ask, const std::vector<Area>& displays,
                                        int defaultWidth, int defaultHeight) {
    WindowPlacement p;
    p.width = defaultWidth;
    p.height = defaultHeight;
    if (stored && stored->width > 0 && stored->height > 0) {
        p.fullscreen = stored->fullscreen;
        // Size and position are judged apart: with one 1280x800 area at 0,0, a stored 1000x700 at
        // x 500 keeps its size but opens centred, as 500 + 1000 passes 1280.
        if (displays.empty() || SizeFits(stored->width, stored->height, displays)) {
            p.width = stored->width;
            p.height = stored->height;
            // One centred coordinate is enough to drop both, as the position is taken only as a
            // pair.
            const bool placed = stored->x != kCentred && stored->y != kCentred;
            const bool onADisplay =
                displays.empty() ||
                std::any_of(displays.begin(), displays.end(), [&](const Area& a) {
                    return Inside(stored->x, stored->y, stored->width, stored->height, a);
                });
            if (placed && onADisplay) {
                p.x = stored->x;
                p.y = stored->y;
            }
        }
    }
    // Counts only with both sides positive; 800x0 leaves the choice above as it is.
    if (ask.width > 0 && ask.height > 0) {
        p.width = ask.width;
        p.height = ask.height;
        p.x = p.y = kCentred;
    }
    // The request can add full screen but not clear a stored one.
    p.fullscreen = p.fullscreen || ask.fullscreen;
    return p;
}

std::uint32_t WindowPlacement::Flags() const {
    std::uint32_t flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    return flags;
}

}  // namespace engine
