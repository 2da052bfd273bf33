/*
 * Feeds a script's steps to the engine one frame ahead and writes its screenshots once they are
 * drawn. Start injects the input of frame 1, and each Update injects that of the next frame,
 * because injected input is seen in the following poll. Screenshots and quitting wait for their
 * own frame: Update prepares them, and the render hook writes the pictures. The cursors _fed and
 * _shots walk the same step list separately and only move forward, which needs the list sorted by
 * frame.
 */
#include "app/InputScriptPlayer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "core/QLog.h"
#include "engine/Device.h"
#include "engine/Due.h"
#include "engine/Engine.h"
#include "engine/Gamepads.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "gui/Root.h"

namespace {

using Kind = InputScript::Kind;

// Design units (y down) to the engine's touch pixels (y up).
glm::vec2 TouchPixels(glm::vec2 design) {
    const glm::vec2 p = gui::Root::I().LocalToGlobal(design);
    // Flips y about the screen's height: on a screen 1334 pixels high, a point 600 from the top
    // becomes 734 from the bottom.
    return {p.x, static_cast<float>(engine::Screen::height()) - p.y};
}

bool WriteScreenshot(const std::string& name) {
    const std::filesystem::path file(name);
    std::error_code ignored;  // a folder that cannot be made fails the write below
    if (file.has_parent_path())
        std::filesystem::create_directories(file.parent_path(), ignored);
    if (engine::Engine::I().SaveScreenshot(file))
        return true;
    QCore::QLog::LogError("input script: cannot write the screenshot " + name);
    return false;
}

}  // namespace

InputScriptPlayer::InputScriptPlayer(InputScript script) : _script(std::move(script)) {}

InputScriptPlayer::~InputScriptPlayer() {
    // The hook captures `this`, so it must not outlive the player. The index is still -1 if Start
    // never ran.
    if (_renderHook >= 0)
        engine::Engine::I().RemoveHook(_renderHook);
}

void InputScriptPlayer::Start() {
    // Render hooks run in the order they were added: this one after the stage has drawn.
    _renderHook =
        engine::Engine::I().AddHook(engine::Engine::Stage::Render, [this] { AfterRender(); });
    const engine::EngineConfig& config = engine::Engine::I().config();
    _drawOnlyShots = config.headless && config.screenshot.empty();
    Feed(1);
}

void InputScriptPlayer::Update() {
    const int frame = engine::Time::frameCount();
    // Set anew in each frame, so drawing is switched off again in the frame after a shot.
    if (_drawOnlyShots)
        engine::Engine::I().SetRendering(HasStep(Kind::Screenshot, frame));  // this frame's
    if (HasStep(Kind::Screenshot, frame))
        engine::Engine::I().Invalidate();  // a window's back buffer holds no older frame
    if (HasStep(Kind::Quit, frame))
        engine::Device::Quit();  // after this frame
    Feed(frame + 1);
}

void InputScriptPlayer::ReportDue() {
    const auto& steps = _script.steps();
    // Looks for steps after the current frame only; once the last one is reached, the player asks
    // for no more frames.
    const bool ahead = std::any_of(steps.begin(), steps.end(), [](const InputScript::Step& s) {
        return s.frame > engine::Time::frameCount();
    });
    if (ahead)
        engine::Due::NextFrame();
}

int InputScriptPlayer::MissedScreenshot() const {
    const auto& steps = _script.steps();
    // AfterRender moves _shots past the steps of each frame it sees, so a screenshot from there on
    // was not reached before the run ended.
    for (std::size_t i = _shots; i < steps.size(); ++i)
        if (steps[i].kind == Kind::Screenshot)
            return steps[i].frame;
    return 0;
}

bool InputScriptPlayer::HasStep(InputScript::Kind kind, int frame) const {
    return std::any_of(
        _script.steps().begin(), _script.steps().end(),
        [&](const InputScript::Step& s) { return s.kind == kind && s.frame == frame; });
}

void InputScriptPlayer::Feed(int frame) {
    const auto& steps = _script.steps();
    // Taking everything up to `frame`, not just equal to it, hands over late steps as well, and
    // the cursor makes sure no step is injected twice.
    for (; _fed < steps.size() && steps[_fed].frame <= frame; ++_fed) Inject(steps[_fed]);
}

void InputScriptPlayer::Inject(const InputScript::Step& step) {
    switch (step.kind) {
        case Kind::Touch:
            engine::Input::InjectTouch(0, step.phase, TouchPixels(step.position));
            break;
        case Kind::Key:
            if (step.down)
                engine::Input::InjectKey(step.key, step.mods);
            else
                engine::Input::InjectKeyUp(step.key);
            break;
        case Kind::Wheel:
            engine::Input::InjectWheel(TouchPixels(step.position), step.notches);
            break;
        case Kind::Pad:
            // As SDL events, so a scripted pad takes the way a real one does.
            engine::Gamepads::PostButton(static_cast<engine::PadButton>(step.key), step.down);
            break;
        case Kind::Stick:
            engine::Gamepads::PostStick(step.position.x, step.position.y);
            break;
        case Kind::Network:
            engine::Device::SetInternetReachability(
                step.online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                            : engine::NetworkReachability::NotReachable);
            QCore::QLog::Log(step.online ? "input script: network on"
                                         : "input script: network off");
            break;
        case Kind::Drop:
            engine::Input::InjectDrop(step.file);
            break;
        // Feed runs a frame early, so acting here would come too soon; Update and AfterRender look
        // these steps up by frame.
        case Kind::Screenshot:
        case Kind::Quit:
            break;  // in their own frame
    }
}

void InputScriptPlayer::AfterRender() {
    const auto& steps = _script.steps();
    const int frame = engine::Time::frameCount();
    // Steps of earlier frames are passed over without a picture, as this one would show the wrong
    // frame. The write stands before the _failedShot test, so later screenshots are still tried
    // after a failure while the first failed name is kept.
    for (; _shots < steps.size() && steps[_shots].frame <= frame; ++_shots)
        if (steps[_shots].kind == Kind::Screenshot && steps[_shots].frame == frame &&
            !WriteScreenshot(steps[_shots].file) && _failedShot.empty())
            _failedShot = steps[_shots].file;
}
