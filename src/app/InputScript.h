#pragma once
// A script of touches and keys at given frames (`tessa --input-script FILE`), for end-to-end
// tests and bug reports. One command a line, `#` starts a comment:
//   at 120 tap 375 600                  a finger down at frame 120, up at 121
//   at 200 drag 300 700 500 700 30      down at 200, moves evenly to (500, 700) over 30 frames,
//                                       up one frame after the last move
//   at 260 key back                     the back key (or an SDL key name: "F9", "Return",
//                                       with modifiers "Shift+Tab", "Alt+Return"): down at
//                                       260, up at 261
//   at 270 hold Right 30                a key down at 270, up at 300
//   at 280 wheel 375 700 -2             two wheel notches toward the player (scrolling down)
//                                       with the pointer at (375, 700); a fourth number turns
//                                       sideways (notches to the right)
//   at 290 pad a                        a game pad's button (SDL's names: a b x y back start
//                                       leftshoulder rightshoulder dpup dpdown dpleft
//                                       dpright): down at 290, up at 291
//   at 300 stick 1 0 20                 the pad's left stick pushed (x right, y up; -1..1)
//                                       for 20 frames, then let go
//   at 280 network off                  the simulated network unreachable ("on": back)
//   at 290 drop pictures/boat.svg       the file dropped on the window (the rest of the line,
//                                       spaces included)
//   at 300 screenshot out/shop.png      writes frame 300 as PNG
//   at 400 quit                         ends the run after frame 400
// Positions are design units (750 x 1334, y down). Frames count from 1 like the frame loop's.
//
//   InputScript script = InputScript::Parse(text);  // throws InputScript::Error
#include <glm/vec2.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Input.h"

class InputScript {
  public:
    // A line that is not a command; what() names the line ("line 3: ...").
    class Error : public std::runtime_error {
      public:
        Error(int line, const std::string& reason);
        int line() const { return _line; }

      private:
        int _line;
    };

    enum class Kind { Touch, Key, Wheel, Pad, Stick, Network, Screenshot, Quit, Drop };
    // One thing that happens in one frame; a tap or drag becomes several.
    struct Step {
        int frame = 0;
        Kind kind = Kind::Touch;
        engine::TouchPhase phase = engine::TouchPhase::Began;
        glm::vec2 position{0, 0};  // design units, y down; the stick's deflection
        int key = 0;               // SDL key code, or the pad button (engine::PadButton)
        int mods = 0;              // engine::KeyMod flags of a key
        bool down = true;          // a key or pad button goes down (else up)
        glm::vec2 notches{0, 0};   // a wheel turn: x right, y away from the player
        bool online = true;
        std::string file;  // screenshot, drop
    };

    static InputScript Parse(const std::string& text);
    static InputScript Load(const std::string& file);  // Error with line 0 when unreadable

    // In frame order; steps of one frame in the order the script gave them.
    const std::vector<Step>& steps() const { return _steps; }

  private:
    void ParseLine(const std::string& line, int number);
    // The commands of keys, the wheel and the pad; false when `command` is none of them.
    bool ParseDeviceCommand(const std::vector<std::string>& w, int frame, int number);
    std::vector<Step> _steps;
};
