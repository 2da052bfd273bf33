/*
 * Turns SDL controller events into calls on Input, for real pads and scripted ones alike. Handle
 * is the way in: it opens and closes devices, maps buttons through one table, and joins the two
 * stick axes into one vector. PostButton and PostStick only push SDL events, so their effect comes
 * when the frame loop hands those events to Handle. Open pads are kept by SDL's instance id, and
 * they must be closed before the subsystem is shut down, as CloseAll does.
 */
#include "engine/Gamepads.h"

#include <algorithm>
#include <string>

#include "engine/Input.h"
#include "engine/Log.h"

namespace engine {
namespace {

constexpr float kAxisRange = 32767.0f;

// SDL's buttons and ours, in one table both ways.
constexpr std::pair<SDL_GameControllerButton, PadButton> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadButton::A},
    {SDL_CONTROLLER_BUTTON_B, PadButton::B},
    {SDL_CONTROLLER_BUTTON_X, PadButton::X},
    {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, PadButton::Back},
    {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadButton::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadButton::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::DPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadButton::DPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::DPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadButton::DPadRight},
};

void Post(SDL_Event& e) {
    // A return of 0 means an event filter dropped the event, which is not logged; only a negative
    // value is an error.
    if (SDL_PushEvent(&e) < 0)
        Log::Write(LogLevel::Error, std::string("cannot post a pad event: ") + SDL_GetError());
}

Sint16 AxisValue(float v) {
    // The clamp keeps the cast in range; 0.5 gives 16383 after truncation and -1 gives -32767.
    return static_cast<Sint16>(std::clamp(v, -1.0f, 1.0f) * kAxisRange);
}

}  // namespace

Gamepads::~Gamepads() {
    CloseAll();
}

void Gamepads::Init(bool openDevices) {
    if (!openDevices || _subsystem)
        return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Write(LogLevel::Warning, std::string("no game pads: ") + SDL_GetError());
        return;
    }
    _subsystem = true;  // pads already plugged in arrive as "added" events
}

bool Gamepads::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // SDL fills this field with a device index here, but with an instance id for a
            // removal.
            Open(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            Close(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // A button not in the table, such as the guide button, changes nothing but still
            // counts as handled.
            for (const auto& [sdl, ours] : kButtons)
                if (sdl == e.cbutton.button)
                    Input::DevicePadButton(ours, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            Axis(e.caxis);
            return true;
        default:
            return false;
    }
}

void Gamepads::Axis(const SDL_ControllerAxisEvent& e) {
    // SDL's range is lopsided: -32768 / 32767 comes to about -1.00003, so the low end is cut to
    // -1.
    const float v = std::max(static_cast<float>(e.value) / kAxisRange, -1.0f);
    if (e.axis == SDL_CONTROLLER_AXIS_LEFTX)
        _stickX = v;
    else if (e.axis == SDL_CONTROLLER_AXIS_LEFTY)
        _stickY = -v;  // SDL's y grows downward
    else
        return;
    // SDL reports one axis per event, so the last value of the other is sent along. With x at 0.5,
    // a y event of -32767 gives {0.5, 1}.
    Input::DevicePadStick({_stickX, _stickY});
}

void Gamepads::Open(int deviceIndex) {
    if (!_subsystem)
        return;
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Write(LogLevel::Warning, std::string("cannot open a game pad: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    if (_pads.count(id)) {
        SDL_GameControllerClose(pad);  // SDL opened it again: one handle is enough
        return;
    }
    _pads[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    Log::Write(LogLevel::Log, std::string("game pad plugged in: ") + (name ? name : "unnamed"));
}

void Gamepads::Close(SDL_JoystickID id) {
    auto it = _pads.find(id);
    if (it == _pads.end())
        return;
    SDL_GameControllerClose(it->second);
    _pads.erase(it);
    Log::Write(LogLevel::Log, "game pad unplugged");
    if (_pads.empty()) {
        _stickX = _stickY = 0.0f;  // its stick does not stay pushed
        Input::DevicePadStick({0.0f, 0.0f});
    }
}

int Gamepads::Rumble(float strength, int milliseconds) {
    // Both motors get the same level; a strength of 0.6 becomes 39321 of 65535.
    const auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 0xFFFF);
    int rumbled = 0;
    for (const auto& [id, pad] : _pads)
        if (SDL_GameControllerHasRumble(pad) &&
            SDL_GameControllerRumble(pad, level, level, static_cast<Uint32>(milliseconds)) == 0)
            ++rumbled;
    return rumbled;
}

void Gamepads::CloseAll() {
    for (const auto& [id, pad] : _pads) SDL_GameControllerClose(pad);
    _pads.clear();
    _stickX = _stickY = 0.0f;
    if (_subsystem)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    _subsystem = false;
}

void Gamepads::PostButton(PadButton button, bool down) {
    for (const auto& [sdl, ours] : kButtons) {
        if (ours != button)
            continue;
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(sdl);
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        Post(e);
    }
}

void Gamepads::PostStick(float x, float y) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTX;
    e.caxis.value = AxisValue(x);
    Post(e);
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    // Negated because Axis flips y again: up 1 is posted as -32767 and reaches Input as 1.
    e.caxis.value = AxisValue(-y);
    Post(e);
}

std::optional<PadButton> Gamepads::ButtonFromName(const std::string& name) {
    // An unknown name gives SDL's invalid button, which is not in the table and so ends in
    // nullopt, as does a valid SDL button without a table entry.
    const SDL_GameControllerButton sdl = SDL_GameControllerGetButtonFromString(name.c_str());
    for (const auto& [b, ours] : kButtons)
        if (b == sdl)
            return ours;
    return std::nullopt;
}

}  // namespace engine
