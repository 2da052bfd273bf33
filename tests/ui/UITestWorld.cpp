/*
 * Runs the window manager on a headless engine and records the hooks each test window receives.
 * SetUp listens to the log before the engine starts, then attaches the root, loads the test
 * package and adds the behaviour that drives the UI. Register hands a window to the manager and
 * returns a plain pointer for inspection; requests made after that take effect when Frames runs
 * the engine.
 */
#include "UITestWorld.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "support/Fixtures.h"
#include "support/UIWorld.h"

namespace uitest {

int TestWindow::Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

void TestWindow::OnInit() {
    UIWindow::OnInit();
    calls.push_back("OnInit");
}

void TestWindow::OnShown() {
    calls.push_back("OnShown");
    // The subscription is made anew at each showing, because a window that begins to hide receives
    // no more events.
    if (!listenTo.empty())
        AddCustomEvent(listenTo, QCore::QEventCallback1::Bind(this, &TestWindow::OnEvent));
}

void TestWindow::OnHideEnd() {
    calls.push_back("OnHideEnd");
}

void TestWindow::UpdatePerSecond(float) {
    calls.push_back("Second");
}

void TestWindow::UIAnimationEnd() {
    calls.push_back("AnimEnd");
}

void TestWindow::OnEvent(const std::any&) {
    calls.push_back("Event:" + listenTo);
}

void UIWorld::SetUp() {
    _logListener = engine::Log::AddListener([this](engine::LogLevel level, const std::string& m) {
        if (level == engine::LogLevel::Error)
            _errors.push_back(m);
    });
    _engine = std::make_unique<testsupport::HeadlessEngine>();
    // The stand-in layouts have no in-animation, and their windows say so.
    _engine->ExpectError("has no Transition named:[UIAnimate]");
    gui::Root::I().Attach();
    gui::Package::AddPackageFromText(testsupport::ReadFixture("ui/uitest.json"), "kite/uitest");
    engine::GameObject::Create("UIFrame")->AddComponent<testsupport::UIFrame>();
}

void UIWorld::TearDown() {
    // The engine goes first, so errors logged during its shutdown are still collected. The
    // listener captures this fixture and must be removed before the fixture is destroyed.
    _engine.reset();
    engine::Log::RemoveListener(_logListener);
}

TestWindow* UIWorld::Register(UIId id, UIType type, const std::string& uiName) {
    auto win = std::make_unique<TestWindow>();
    // Taken before the move, which leaves `win` null.
    TestWindow* raw = win.get();
    UIManager::I().RegisterUI(id, type, "uitest", uiName, std::move(win), false);
    return raw;
}

void UIWorld::Frames(int n) {
    _engine->RunFrames(n);
}

void UIWorld::SetFrameDelta(float seconds) {
    _engine->SetDelta(seconds);
}

bool UIWorld::LoggedError(const std::string& message) const {
    return std::find(_errors.begin(), _errors.end(), message) != _errors.end();
}

}  // namespace uitest
