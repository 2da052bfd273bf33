#pragma once
// Where the window opens, and what it remembers for the next start: its size and position (in
// window points) and whether it was full screen, in the stored settings (never in the player's
// record). A stored size and position are used again while they still fit a display (within its
// usable area); a size that fits without its position opens centred; one that fits no display
// gives way to the default size. `--window WxH` asks for a size (centred) and `--fullscreen` for
// the desktop's full screen, over what was stored.
//
//   WindowPlacement p = WindowPlacement::Choose(WindowPlacement::Load(), ask, displays);
//   SDL_CreateWindow("Tessa", p.x, p.y, p.width, p.height, p.Flags());
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct WindowPlacement {
    static inline const std::string KeyX = "tessa_window_x";
    static inline const std::string KeyY = "tessa_window_y";
    static inline const std::string KeyWidth = "tessa_window_width";
    static inline const std::string KeyHeight = "tessa_window_height";
    static inline const std::string KeyFullscreen = "tessa_window_fullscreen";
    static constexpr int kCentred = 0x2FFF0000;  // SDL_WINDOWPOS_CENTERED

    struct Area {
        int x, y, width, height;
    };
    // What the command line asks for: a size (0: none) and full screen.
    struct Ask {
        int width = 0, height = 0;
        bool fullscreen = false;
    };

    int x = kCentred, y = kCentred;
    int width = 0, height = 0;
    bool fullscreen = false;

    // The stored placement, when one was stored (a size without its position counts as one).
    static std::optional<WindowPlacement> Load();
    void Save() const;
    // The placement to open with. `displays` are the usable areas of the displays; with none
    // known (no display: headless runs) what was stored is taken as it is.
    static WindowPlacement Choose(const std::optional<WindowPlacement>& stored, const Ask& ask,
                                  const std::vector<Area>& displays, int defaultWidth,
                                  int defaultHeight);
    // SDL's window flags: resizable, high-DPI, and the desktop's full screen when asked.
    std::uint32_t Flags() const;
    bool operator==(const WindowPlacement&) const = default;
};

}  // namespace engine
