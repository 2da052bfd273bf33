#include "app/InputScriptPlayer.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "core/QLog.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "gui/Root.h"

namespace {

using Kind = InputScript::Kind;

// Design units (y down) to the engine's touch pixels (y up).
glm::vec2 TouchPixels(glm::vec2 design) {
    const float scale = gui::Root::I().scaleX();
    return {design.x * scale, static_cast<float>(engine::Screen::height()) - design.y * scale};
}

}  // namespace

InputScriptPlayer::InputScriptPlayer(InputScript script) : _script(std::move(script)) {}

InputScriptPlayer::~InputScriptPlayer() {
    if (_renderHook >= 0)
        engine::Engine::I().RemoveHook(_renderHook);
}

void InputScriptPlayer::Start() {
    // Render hooks run in the order they were added: this one after the stage has drawn.
    _renderHook =
        engine::Engine::I().AddHook(engine::Engine::Stage::Render, [this] { AfterRender(); });
    Feed(1);
}

void InputScriptPlayer::Update() {
    Feed(engine::Time::frameCount() + 1);
}

int InputScriptPlayer::MissedScreenshot() const {
    const auto& steps = _script.steps();
    for (std::size_t i = _rendered; i < steps.size(); ++i)
        if (steps[i].kind == Kind::Screenshot)
            return steps[i].frame;
    return 0;
}

void InputScriptPlayer::Feed(int frame) {
    const auto& steps = _script.steps();
    for (; _fed < steps.size() && steps[_fed].frame <= frame; ++_fed) Inject(steps[_fed]);
}

void InputScriptPlayer::Inject(const InputScript::Step& step) {
    switch (step.kind) {
        case Kind::Touch:
            engine::Input::InjectTouch(0, step.phase, TouchPixels(step.position));
            break;
        case Kind::Key:
            engine::Input::InjectKey(step.key);
            break;
        case Kind::Network:
            engine::Device::SetInternetReachability(
                step.online ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                            : engine::NetworkReachability::NotReachable);
            QCore::QLog::Log(step.online ? "input script: network on"
                                         : "input script: network off");
            break;
        case Kind::Screenshot:
        case Kind::Quit:
            break;  // after their frame is drawn
    }
}

void InputScriptPlayer::AfterRender() {
    const auto& steps = _script.steps();
    const int frame = engine::Time::frameCount();
    for (; _rendered < steps.size() && steps[_rendered].frame <= frame; ++_rendered) {
        const InputScript::Step& step = steps[_rendered];
        if (step.kind == Kind::Screenshot) {
            const std::filesystem::path file(step.file);
            std::error_code ignored;  // a folder that cannot be made fails the write below
            if (file.has_parent_path())
                std::filesystem::create_directories(file.parent_path(), ignored);
            if (!engine::Engine::I().SaveScreenshot(file))
                QCore::QLog::LogError("input script: cannot write the screenshot " + step.file);
        } else if (step.kind == Kind::Quit) {
            engine::Device::Quit();
        }
    }
}
