/*
 * Starts the engine for a test and drives it frame by frame. The constructor hooks the log and
 * sets the clock before Init; the destructor shuts the engine down, undoes both and turns
 * unexpected error logs into test failures. Injected input waits for a frame, so Tap, Drag and
 * PressBack follow each event with a step. RunRoutine builds on RunFramesUntil, and g_running
 * leads the free ExpectError to the live instance.
 */
#include "support/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace testsupport {
namespace {
// 2024-01-15 12:00:00 UTC: a fixed, ordinary day.
constexpr std::chrono::seconds kDefaultEpochSeconds{1705320000};
constexpr std::chrono::seconds kWorkerWallTime{10};

// Not owned: set by the constructor, cleared by the destructor or a failed start.
HeadlessEngine* g_running = nullptr;
}  // namespace

HeadlessEngine::HeadlessEngine() : HeadlessEngine(Options{}) {}

HeadlessEngine::HeadlessEngine(Options options) {
    // Added before Init, so errors logged during startup are collected too.
    if (options.failOnErrors)
        _logListener =
            engine::Log::AddListener([this](engine::LogLevel level, const std::string& message) {
                if (level != engine::LogLevel::Error)
                    return;
                std::lock_guard lock(_errorsLock);
                _errors.push_back(message);
            });
    g_running = this;
    if (!options.paced)
        engine::Clock::Set(options.clock.value_or(engine::Clock::time_point(kDefaultEpochSeconds)));
    engine::EngineConfig config;
    config.headless = true;
    config.paced = options.paced;
    config.fixedDelta = options.paced ? 0.0f : options.delta;
    config.dataDir = _data.path();
    config.assetsDir = options.assets;
    config.seed = options.seed;
    config.width = options.width;
    config.height = options.height;
    config.lang = options.lang;
    config.offline = options.offline;
    config.quiet = true;
    config.audio = false;
    config.render = options.render;
    if (!engine::Engine::I().Init(config)) {
        // A constructor that throws gets no destructor call, so the listener, which captures this,
        // has to be removed here.
        engine::Log::RemoveListener(_logListener);
        g_running = nullptr;
        throw std::runtime_error("headless engine did not start");
    }
}

HeadlessEngine::~HeadlessEngine() {
    // Shutdown runs while the listener is still in place, so errors logged on the way down count
    // as well.
    engine::Engine::I().Shutdown();
    engine::Clock::UseSystem();
    engine::Log::RemoveListener(_logListener);
    // A later engine may have taken the place, and its entry must stay.
    if (g_running == this)
        g_running = nullptr;
    CheckErrors();
}

int HeadlessEngine::Run() {
    return engine::Engine::I().Run();
}

void HeadlessEngine::ExpectError(std::string text) {
    std::lock_guard lock(_errorsLock);
    _expected.push_back(std::move(text));
}

void HeadlessEngine::CheckErrors() {
    std::lock_guard lock(_errorsLock);
    for (const std::string& error : _errors) {
        // Matches by substring, so one expected "cannot open" covers every error containing those
        // words.
        const bool expected = std::any_of(_expected.begin(), _expected.end(), [&](const auto& e) {
            return error.find(e) != std::string::npos;
        });
        if (!expected)
            ADD_FAILURE() << "unexpected error log: \"" << error
                          << "\" (declare it with ExpectError if the test causes it)";
    }
}

void ExpectError(std::string text) {
    if (!g_running)
        throw std::logic_error("ExpectError: no headless engine is running");
    g_running->ExpectError(std::move(text));
}

void HeadlessEngine::RunFrames(int n) {
    for (int i = 0; i < n; ++i) engine::Engine::I().Step();
}

bool HeadlessEngine::RunFramesUntil(const std::function<bool()>& done, int maxFrames) {
    const auto giveUp = std::chrono::steady_clock::now() + kWorkerWallTime;
    // The condition is asked before each frame, so none runs if it already holds.
    for (int i = 0; !done(); ++i) {
        if (i >= maxFrames) {
            // The time limit counts from the call but is looked at only once maxFrames is used up.
            if (std::chrono::steady_clock::now() >= giveUp)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        RunFrames(1);
    }
    return true;
}

void HeadlessEngine::RunRoutine(engine::Routine r, int maxFrames) {
    const int id = engine::Routines::Start(std::move(r));
    RunFramesUntil([id] { return !engine::Routines::IsRunning(id); }, maxFrames);
}

void HeadlessEngine::SetDelta(float seconds) {
    engine::Engine::I().SetFrameDelta(seconds);
}

void HeadlessEngine::SetClock(engine::Clock::time_point t) {
    engine::Clock::Set(t);
}

void HeadlessEngine::AdvanceClock(engine::Clock::duration d) {
    engine::Clock::Advance(d);
}

void HeadlessEngine::Touch(int fingerId, engine::TouchPhase phase, glm::vec2 position) {
    engine::Input::InjectTouch(fingerId, phase, position);
}

void HeadlessEngine::Tap(glm::vec2 position) {
    // Down and up get a frame each, so that they arrive in separate input polls.
    Touch(0, engine::TouchPhase::Began, position);
    RunFrames(1);
    Touch(0, engine::TouchPhase::Ended, position);
    RunFrames(1);
}

void HeadlessEngine::Drag(glm::vec2 from, glm::vec2 to, int steps) {
    Touch(0, engine::TouchPhase::Began, from);
    RunFrames(1);
    for (int i = 1; i <= steps; ++i) {
        // With 4 steps the moves land at 25, 50, 75 and 100 percent of the way, so the last is at
        // the end point. Zero steps skip the loop and its division.
        Touch(0, engine::TouchPhase::Moved, from + (to - from) * (float(i) / float(steps)));
        RunFrames(1);
    }
    Touch(0, engine::TouchPhase::Ended, to);
    RunFrames(1);
}

void HeadlessEngine::PressBack() {
    engine::Input::InjectBackKey();
    RunFrames(1);
}

}  // namespace testsupport
