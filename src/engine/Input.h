#pragma once
// Touches, keys, the wheel and game pads as the game sees them. Positions are screen pixels with
// the origin at the bottom left (y up). The mouse is one finger (id 0); SDL touch events give
// real multi-touch. Tests and the autoplayer inject input, which appears in the next frame's poll.
//
// Keys: keyDown / keyUp tell what went down or up this frame (with the modifiers held at the
// press), keyHeld what is down now. Pads: every plugged pad feeds one set of buttons and one
// left stick (with its dead zone applied). The wheel: this frame's turns under the pointer, in
// notches (a touchpad's two-finger scroll gives fractions).
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f, 0.0f};       // pixels, origin bottom left
    glm::vec2 deltaPosition{0.0f, 0.0f};  // movement since the last frame, pixels
};

// Modifier flags of a key press or wheel turn.
enum KeyMod : int { KeyModNone = 0, KeyModShift = 1, KeyModCtrl = 2, KeyModAlt = 4 };

// x: notches to the right; y: notches away from the player (scrolling up).
struct WheelTurn {
    glm::vec2 position{0.0f, 0.0f};  // pixels, origin bottom left
    glm::vec2 delta{0.0f, 0.0f};
    int mods = KeyModNone;
};

enum class PadButton : int {
    A,
    B,
    X,
    Y,
    Back,
    Start,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

class Input {
  public:
    // Stick deflections below this fraction of the full range count as the stick at rest.
    static constexpr float kStickDeadZone = 0.25f;

    static int touchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches();
    // True in the frame in which the back key (Escape, Android back, a pad's B) went down.
    static bool backKeyDown();
    // True in the frame in which the given SDL key code went down (any modifiers) / went down
    // with exactly the modifiers `mods`.
    static bool keyDown(int sdlKeycode);
    static bool keyDown(int sdlKeycode, int mods);
    static bool keyUp(int sdlKeycode);
    // True in the frames in which a held key repeats (the system's key repeat), with exactly
    // the modifiers `mods`; never in the frame it went down.
    static bool keyRepeated(int sdlKeycode, int mods);
    static bool keyHeld(int sdlKeycode);
    static const std::vector<WheelTurn>& wheelTurns();
    static bool padButtonDown(PadButton button);
    static bool padButtonUp(PadButton button);
    static bool padButtonHeld(PadButton button);
    // The left stick: x right, y up, each -1..1; zero inside the dead zone, and rising from zero
    // at its edge.
    static glm::vec2 padStick();
    // The mouse moved this frame (with or without a button down).
    static bool pointerMoved();
    // A key or pad button went down this frame, the stick is pushed or the wheel turned.
    static bool devicesUsed();
    // Files dropped on the window (paths as the desktop gave them) since the last call: they
    // wait for whoever takes them, whatever screen they fell on.
    static std::vector<std::string> TakeDroppedFiles();
    // Where the secondary (right) mouse button went down this frame: pixels, origin bottom left.
    static std::optional<glm::vec2> secondaryClick();

    // Scripted input: an event that the next frame's poll delivers, as if from the device.
    // A finger that began and is not ended becomes Stationary in frames without movement.
    static void InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    static void InjectBackKey();
    // A key that goes down (and stays down until InjectKeyUp).
    static void InjectKey(int sdlKeycode, int mods = KeyModNone);
    static void InjectKeyUp(int sdlKeycode);
    static void InjectWheel(glm::vec2 position, glm::vec2 delta, int mods = KeyModNone);
    static void InjectDrop(const std::string& file);

    // Frame loop side: device events recorded since the last poll.
    static void DeviceTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    static void DeviceKey(int sdlKeycode, int mods = KeyModNone);
    static void DeviceKeyUp(int sdlKeycode);
    static void DeviceKeyRepeat(int sdlKeycode, int mods);
    static void DeviceWheel(glm::vec2 position, glm::vec2 delta, int mods);
    static void DevicePadButton(PadButton button, bool down);
    // Raw left stick, each axis -1..1 (x right, y up).
    static void DevicePadStick(glm::vec2 stick);
    static void DevicePointerMoved();
    static void DeviceDrop(const std::string& file);
    static void DeviceSecondaryClick(glm::vec2 position);
    // Builds this frame's input from what was recorded and injected; while anything is held,
    // asks for the next frame (engine::Due).
    static void Poll();
    static void Reset();
};

}  // namespace engine
