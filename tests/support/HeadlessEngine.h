#pragma once
// A real engine for tests: headless (no display, no audio, no drawing unless asked for),
// unpaced, every frame advancing time by a fixed delta (1/60 s unless set), stored settings in a
// fresh temporary data folder, the wall clock frozen at a chosen time. Construct one per test (or
// fixture); the destructor shuts the engine down and lets the clock follow the system again.
//
// An error logged while it lives fails the test, unless the test declared it: ExpectError(text)
// expects every error log containing `text` (any number of them, none included). The check runs
// as the engine shuts down and names each error that was not expected.
//
//   testsupport::HeadlessEngine eng;          // or with Options (assets, delta, clock, ...)
//   engine::GameObject::Create("x")->AddComponent<MyBehaviour>();
//   eng.Tap({100, 200});                      // Began frame, then Ended frame
//   eng.RunFrames(10);
//   eng.AdvanceClock(std::chrono::hours(25));
//   eng.ExpectError("cannot open");           // or testsupport::ExpectError, from anywhere
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Clock.h"
#include "engine/Input.h"
#include "engine/Routine.h"
#include "support/TempDir.h"

namespace testsupport {

class HeadlessEngine {
  public:
    struct Options {
        std::filesystem::path assets;  // empty: the source tree's assets
        float delta = 1.0f / 60.0f;
        // Where the wall clock stands (frozen); empty: 2024-01-15 12:00:00 UTC.
        std::optional<engine::Clock::time_point> clock;
        std::uint32_t seed = 1;
        int width = 750, height = 1334;  // frame size in pixels
        std::string lang;                // --lang
        bool offline = false;
        // Frames skip drawing unless a test looks at pictures (then set it, or turn drawing on
        // for a moment with engine::Engine::SetRendering).
        bool render = false;
        // The window's loop instead: frames paced at 60 per second, time measured, a frame that
        // draws nothing sleeping until something is due (engine::Due) or input comes; the wall
        // clock follows the system (`clock` is ignored). Drive it with Run.
        bool paced = false;
        // Whether an error log that was not expected fails the test (fuzzers and benchmarks,
        // which feed bad input by design and run no tests, turn it off).
        bool failOnErrors = true;
    };

    HeadlessEngine();
    explicit HeadlessEngine(Options options);
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    const std::filesystem::path& dataDir() const { return _data.path(); }

    // Error logs containing `text` are part of this test.
    void ExpectError(std::string text);

    // Runs n whole frames of the real frame loop.
    void RunFrames(int n);
    // Runs the loop until engine::Device::Quit (paced engines); returns the exit code.
    int Run();
    // Runs frames until `done` holds; returns whether it did. Frames that draw nothing are
    // nearly free, so work on other threads (table parsing) gets wall time too: past `maxFrames`
    // frames, frames go on 1 ms apart until 10 s have passed.
    bool RunFramesUntil(const std::function<bool()>& done, int maxFrames = 600);
    // Starts `r` and runs frames until it has finished (as long as RunFramesUntil).
    void RunRoutine(engine::Routine r, int maxFrames = 600);
    void SetDelta(float seconds);
    void SetClock(engine::Clock::time_point t);
    void AdvanceClock(engine::Clock::duration d);

    // Scripted touches: delivered by the next frame's input poll (positions in pixels, origin
    // bottom left). Touch only queues; the helpers below also run the frames.
    void Touch(int fingerId, engine::TouchPhase phase, glm::vec2 position);
    // Finger 0 down (one frame), then up (one frame).
    void Tap(glm::vec2 position);
    // Finger 0 down at `from`, `steps` moves (one frame each) to `to`, then up.
    void Drag(glm::vec2 from, glm::vec2 to, int steps);
    // The back key, then one frame.
    void PressBack();

  private:
    // Fails the test for each error logged that no ExpectError declared.
    void CheckErrors();

    TempDir _data;
    int _logListener = -1;
    std::mutex _errorsLock;  // errors may be logged on worker threads
    std::vector<std::string> _errors;
    std::vector<std::string> _expected;
};

// ExpectError on the headless engine that is running now (a test's helpers need not hold it).
void ExpectError(std::string text);

}  // namespace testsupport
