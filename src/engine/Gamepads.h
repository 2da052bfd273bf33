#pragma once
// The game pads of the run, through SDL's game controller interface: pads plugged in before the
// start or while it runs are opened as SDL reports them, and their buttons and left stick reach
// engine::Input (every pad feeds the same buttons and stick). Scripted pad input is posted as SDL
// controller events (PostButton, PostStick), so it takes the same way as a real pad's.
//
//   if (pads.Handle(event)) continue;   // the frame loop, for every SDL event
//   engine::Engine::I().RumblePads(0.6f, 180);
#include <SDL.h>

#include <map>
#include <optional>
#include <string>

namespace engine {

enum class PadButton : int;

class Gamepads {
  public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Opens SDL's game controller interface (real pads only: headless runs take posted events).
    void Init(bool openDevices);
    // Takes a pad's event (plugged, unplugged, button, axis); false for any other event.
    bool Handle(const SDL_Event& e);
    // A short rumble on every open pad that has a motor; strength 0..1. Returns how many pads.
    int Rumble(float strength, int milliseconds);
    int count() const { return static_cast<int>(_pads.size()); }
    void CloseAll();

    // Scripted pads: SDL events as a real pad sends them, seen in the next frame.
    static void PostButton(PadButton button, bool down);
    static void PostStick(float x, float y);  // each -1..1, x right, y up
    // A button by SDL's name for it ("a", "b", "start", "dpup", "leftshoulder", ...).
    static std::optional<PadButton> ButtonFromName(const std::string& name);

  private:
    void Open(int deviceIndex);
    void Close(SDL_JoystickID id);
    void Axis(const SDL_ControllerAxisEvent& e);

    std::map<SDL_JoystickID, SDL_GameController*> _pads;
    bool _subsystem = false;
    float _stickX = 0.0f, _stickY = 0.0f;
};

}  // namespace engine
