/*
 * Drives the engine through whole frames and checks what game code can observe: input, pausing,
 * errors, drawing, settings, the log and timing. Most tests build a HeadlessEngine, attach a
 * recording Behaviour or a stage hook, queue SDL events or scripted touches, and then run frames,
 * in which the queued input shows up. Engine, Input, Time, Device and SettingsStore are reached
 * through statics or a single instance, so engines run one after another: a test that calls Init
 * itself calls Shutdown before it reads the files left behind.
 */
#include "engine/Engine.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <thread>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Gamepads.h"
#include "engine/Input.h"
#include "engine/MainQueue.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Screen.h"
#include "engine/SettingsStore.h"
#include "engine/Time.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using engine::TouchPhase;

namespace {

// One touch as the game saw it in one frame. Frames count from 1, the first one run after the
// engine starts.
struct Seen {
    int frame;
    int fingerId;
    TouchPhase phase;
    glm::vec2 position;
};

// Records every touch the game sees, frame by frame.
struct TouchRecorder : engine::Behaviour {
    std::vector<Seen> seen;
    void Update() override {
        for (auto& t : engine::Input::touches())
            seen.push_back({engine::Time::frameCount(), t.fingerId, t.phase, t.position});
    }
};

// Throws in its second update only. The counter goes up before the throw, so the failing update is
// counted too.
struct Thrower : engine::Behaviour {
    int updates = 0;
    void Update() override {
        if (++updates == 2)
            throw std::runtime_error("update failed on purpose");
    }
};

struct AppState : engine::Behaviour {
    // Both callbacks write to one list, so a test can check their order relative to each other as
    // well as their number.
    std::vector<std::string> calls;
    void OnApplicationFocus(bool f) override { calls.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { calls.push_back(p ? "pause" : "resume"); }
};

// SDL_PushEvent copies the event into its queue and returns 1 only if it was added, so a caller
// may change and push its struct again. ASSERT_EQ leaves just this helper; the calling test goes
// on.
void PushEvent(SDL_Event e) {
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

void PushWindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    PushEvent(e);
}

TEST(EngineTest, ScriptedTouchesGoThroughTheirPhases) {
    testsupport::HeadlessEngine eng;
    auto* rec = engine::GameObject::Create("rec")->AddComponent<TouchRecorder>();
    eng.Touch(0, TouchPhase::Began, {10, 20});
    eng.Touch(0, TouchPhase::Ended, {10, 20});  // a tap within one frame is still seen down first
    eng.Touch(1, TouchPhase::Began, {100, 200});
    // Frame 1 delivers both Began touches; finger 0's Ended, queued at the same time, is held back
    // to frame 2.
    eng.RunFrames(2);
    eng.RunFrames(1);  // finger 1 did not move
    eng.Touch(1, TouchPhase::Moved, {110, 190});
    eng.RunFrames(1);
    eng.Touch(1, TouchPhase::Ended, {120, 180});
    // Two frames run, but finger 1 is listed only in the first of them, frame 5: an ended touch is
    // gone in the frame after.
    eng.RunFrames(2);

    std::vector<std::tuple<int, int, TouchPhase>> phases;
    for (auto& s : rec->seen) phases.emplace_back(s.frame, s.fingerId, s.phase);
    EXPECT_EQ(phases, (std::vector<std::tuple<int, int, TouchPhase>>{
                          {1, 0, TouchPhase::Began},
                          {1, 1, TouchPhase::Began},
                          {2, 0, TouchPhase::Ended},
                          {2, 1, TouchPhase::Stationary},
                          {3, 1, TouchPhase::Stationary},
                          {4, 1, TouchPhase::Moved},
                          {5, 1, TouchPhase::Ended},
                      }));
    // Entry 5 is the Moved touch of frame 4, after two entries in frame 1, two in frame 2 and one
    // in frame 3.
    EXPECT_EQ(rec->seen[5].position, glm::vec2(110, 190));
    EXPECT_EQ(engine::Time::frameCount(), 6);
    // 2 + 1 + 1 + 2 frames make 6, and each adds 1/60 s of game time, however long it really took.
    EXPECT_FLOAT_EQ(engine::Time::time(), 6.0f / 60.0f);
}

TEST(EngineTest, TheMouseIsFingerZeroWithTheOriginAtTheBottomLeft) {
    testsupport::HeadlessEngine eng;
    auto* rec = engine::GameObject::Create("rec")->AddComponent<TouchRecorder>();
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 100;
    // SDL counts y down from the top and the game counts up from the bottom, so 34 on a screen
    // 1334 high becomes 1300, and the later move to y 1334 becomes 0.
    down.button.y = 34;
    PushEvent(down);
    eng.RunFrames(1);
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    // The button mask makes this move a drag. A motion event without it moves the pointer but is
    // no touch.
    move.motion.state = SDL_BUTTON_LMASK;
    move.motion.x = 150;
    move.motion.y = 1334;
    PushEvent(move);
    eng.RunFrames(1);
    ASSERT_EQ(rec->seen.size(), 2u);
    EXPECT_EQ(rec->seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(rec->seen[0].fingerId, 0);
    EXPECT_EQ(rec->seen[0].position, glm::vec2(100, engine::Screen::height() - 34));
    EXPECT_EQ(rec->seen[1].phase, TouchPhase::Moved);
    EXPECT_EQ(rec->seen[1].position, glm::vec2(150, 0));
}

TEST(EngineTest, AnExceptionInUpdateIsLoggedAndTheNextFrameRuns) {
    testsupport::HeadlessEngine eng;
    eng.ExpectError("update failed on purpose");
    eng.ExpectError("hook failed on purpose");
    testsupport::LogCapture logs;
    auto* thrower = engine::GameObject::Create("thrower")->AddComponent<Thrower>();
    auto* rec = engine::GameObject::Create("rec")->AddComponent<TouchRecorder>();
    int hookRuns = 0;
    // The hook fails in its first run and Thrower in its second update, so the two failures fall
    // in different frames and each is logged once.
    engine::Engine::I().AddHook(engine::Engine::Stage::Update, [&] {
        if (++hookRuns == 1)
            throw std::runtime_error("hook failed on purpose");
    });
    eng.Touch(0, TouchPhase::Began, {1, 1});
    eng.RunFrames(4);
    // Four updates in four frames: a behaviour that threw is neither removed nor disabled. The
    // same holds for the hook.
    EXPECT_EQ(thrower->updates, 4);
    EXPECT_EQ(hookRuns, 4);
    EXPECT_EQ(rec->seen.size(), 4u);  // the rest of the failing frame ran too
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "update failed on purpose"));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "hook failed on purpose"));
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 2);
}

// Reads a committed value with a connection of its own, as a restarted game would.
int CommittedInt(const std::filesystem::path& db, const std::string& key) {
    sqlite3* conn = nullptr;
    sqlite3_stmt* st = nullptr;
    // -1 stays the answer when the database cannot be opened, the query cannot be prepared or the
    // key has no row, so -1 is no use as a stored test value.
    int value = -1;
    if (sqlite3_open_v2(db.c_str(), &conn, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(conn, "SELECT value FROM settings WHERE key = ?1", -1, &st, nullptr) ==
            SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(st) == SQLITE_ROW)
            value = sqlite3_column_int(st, 0);
    }
    // The statement goes first, because sqlite3_close refuses a connection that still has one
    // open. Both calls accept null, and a failed open can still leave a handle to close, so they
    // run on every path.
    sqlite3_finalize(st);
    sqlite3_close(conn);
    return value;
}

TEST(EngineTest, FocusLossPausesAndFlushesFocusBackResumes) {
    testsupport::HeadlessEngine eng;
    auto* app = engine::GameObject::Create("app")->AddComponent<AppState>();
    engine::SettingsStore::I().setInt("before-pause", 1);
    // Losing the focus alone already gives blur and then pause, which is why the minimize after it
    // adds nothing.
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // already paused: no second call
    eng.RunFrames(1);
    EXPECT_EQ(app->calls, (std::vector<std::string>{"blur", "pause"}));
    // Restoring the window undoes both states in the opposite order, resume before focus, without
    // a separate focus event.
    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    eng.RunFrames(1);
    EXPECT_EQ(app->calls, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));

    // The flush on pause committed the value: another connection sees it.
    EXPECT_EQ(CommittedInt(eng.dataDir() / "settings.db", "before-pause"), 1);
}

TEST(EngineTest, RunStopsOnQuitAndWritesTheScreenshot) {
    testsupport::TempDir out;
    engine::EngineConfig config;
    config.headless = true;
    // Without pacing the frames do not wait for the wall clock, so the test takes no longer than
    // its work.
    config.paced = false;
    config.quiet = true;
    config.dataDir = out.path() / "data";
    config.screenshot = out.path() / "shot.png";
    config.atFrame = 3;
    config.seed = 77;
    ASSERT_TRUE(engine::Engine::I().Init(config));
    // The four waits end in frame 4, one frame after the screenshot's, and the quit there makes 4
    // the last frame. The lambda captures nothing and must stay so: it is a temporary that is gone
    // after this statement, while the coroutine still runs.
    engine::Routines::Start([]() -> engine::Routine {
        for (int i = 0; i < 4; ++i) co_await engine::NextFrame{};
        engine::SettingsStore::I().setString("at-quit", "saved");
        engine::Device::Quit();
    }());
    engine::Engine::I().AddHook(engine::Engine::Stage::Render, [] {
        SDL_SetRenderDrawColor(engine::Engine::I().renderer(), 255, 0, 0, 255);
        SDL_RenderFillRect(engine::Engine::I().renderer(), nullptr);
    });
    EXPECT_EQ(engine::Engine::I().Run(), 0);
    EXPECT_EQ(engine::Time::frameCount(), 4);
    // Shutdown comes before the store is opened again, so at-quit is read from what was saved in
    // the data folder and not from the running engine's store.
    engine::Engine::I().Shutdown();

    SDL_Surface* shot = IMG_Load((out.path() / "shot.png").c_str());
    ASSERT_NE(shot, nullptr);
    // The config names no window size, so the picture has the default one.
    EXPECT_EQ(shot->w, 750);
    EXPECT_EQ(shot->h, 1334);
    SDL_FreeSurface(shot);
    ASSERT_TRUE(engine::SettingsStore::I().Open(out.path() / "data"));
    EXPECT_EQ(engine::SettingsStore::I().getString("at-quit", ""), "saved");
    engine::SettingsStore::I().Close();
    std::ifstream log(out.path() / "data" / "tessa.log");
    std::string text((std::istreambuf_iterator<char>(log)), {});
    EXPECT_NE(text.find("random seed 77"), std::string::npos);
}

TEST(EngineTest, WithRenderingOffFramesRunButDrawNothingUntilItIsTurnedOn) {
    testsupport::HeadlessEngine eng;  // tests' engines draw nothing by default
    eng.ExpectError("rendering is off");
    testsupport::TempDir out;
    int updates = 0, renders = 0;
    engine::Engine::I().AddHook(engine::Engine::Stage::Update, [&] { ++updates; });
    // Counts and draws only when the Render stage runs. With rendering off that stage is skipped
    // while Update goes on, hence 3 updates and 0 renders.
    engine::Engine::I().AddHook(engine::Engine::Stage::Render, [&] {
        ++renders;
        SDL_SetRenderDrawColor(engine::Engine::I().renderer(), 0, 255, 0, 255);
        SDL_RenderFillRect(engine::Engine::I().renderer(), nullptr);
    });
    eng.RunFrames(3);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(renders, 0);
    {
        testsupport::LogCapture logs;
        EXPECT_FALSE(engine::Engine::I().SaveScreenshot(out.path() / "off.png"));
        EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "rendering is off"));
    }
    EXPECT_FALSE(std::filesystem::exists(out.path() / "off.png"));

    // Turning rendering on draws nothing by itself; a frame has to run before there is a picture
    // to save.
    engine::Engine::I().SetRendering(true);
    eng.RunFrames(1);
    EXPECT_EQ(renders, 1);
    ASSERT_TRUE(engine::Engine::I().SaveScreenshot(out.path() / "on.png"));
    SDL_Surface* loaded = IMG_Load((out.path() / "on.png").c_str());
    // RGBA32 fixes the byte order to red, green, blue, alpha on any machine, so byte 1 is the
    // first pixel's green whatever format the file was loaded in.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(static_cast<const Uint8*>(shot->pixels)[1], 255);  // green
    SDL_FreeSurface(shot);
}

TEST(EngineTest, DeviceStateFromTheConfigAndF9) {
    testsupport::HeadlessEngine::Options options;
    // The option takes a locale-like code, not only an engine language name.
    options.lang = "zh-TW";
    options.offline = true;
    testsupport::HeadlessEngine eng(options);
    EXPECT_EQ(engine::Device::systemLanguage(), "ChineseTraditional");
    EXPECT_EQ(engine::Device::internetReachability(), engine::NetworkReachability::NotReachable);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_F9;
    // F9 switches the offline state that the option turned on, and the key press still reaches the
    // game's Input.
    PushEvent(key);
    eng.RunFrames(1);
    EXPECT_EQ(engine::Device::internetReachability(),
              engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    EXPECT_TRUE(engine::Input::keyDown(SDLK_F9));
    eng.PressBack();
    EXPECT_TRUE(engine::Input::backKeyDown());
    // A back press lasts one frame: the next one clears it without a release.
    eng.RunFrames(1);
    EXPECT_FALSE(engine::Input::backKeyDown());
}

// Keys are seen down, held and up with the modifiers of their press; the wheel with the pointer
// under it; the mouse's moves without a button too.
TEST(EngineTest, KeysTheWheelAndThePointerFromSdlEvents) {
    testsupport::HeadlessEngine eng;
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_TAB;
    key.key.keysym.mod = KMOD_LSHIFT;
    // The event is copied into the queue, so key can be reused for the release below with only its
    // type changed.
    PushEvent(key);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    // A fractional turn must arrive unrounded and with its sign; the x part was never set and
    // stays 0.
    wheel.wheel.preciseY = -1.5f;
    wheel.wheel.mouseX = 100;
    wheel.wheel.mouseY = 34;
    PushEvent(wheel);
    eng.RunFrames(1);
    // The press matches a query for Shift and not one for no modifiers, while keyHeld is asked
    // without any.
    EXPECT_TRUE(engine::Input::keyDown(SDLK_TAB, engine::KeyModShift));
    EXPECT_FALSE(engine::Input::keyDown(SDLK_TAB, engine::KeyModNone));
    EXPECT_TRUE(engine::Input::keyHeld(SDLK_TAB));
    ASSERT_EQ(engine::Input::wheelTurns().size(), 1u);
    EXPECT_EQ(engine::Input::wheelTurns()[0].delta, glm::vec2(0, -1.5f));
    EXPECT_EQ(engine::Input::wheelTurns()[0].position,
              glm::vec2(100, engine::Screen::height() - 34));
    // The wheel event carries a mouse position too, but that does not count as the pointer moving.
    EXPECT_FALSE(engine::Input::pointerMoved());
    key.type = SDL_KEYUP;
    PushEvent(key);
    // The motion's button state is left at zero, so this is a hover.
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    PushEvent(move);
    eng.RunFrames(1);
    EXPECT_FALSE(engine::Input::keyDown(SDLK_TAB));
    EXPECT_TRUE(engine::Input::keyUp(SDLK_TAB));
    EXPECT_FALSE(engine::Input::keyHeld(SDLK_TAB));
    EXPECT_TRUE(engine::Input::wheelTurns().empty());
    EXPECT_TRUE(engine::Input::pointerMoved());
    EXPECT_TRUE(engine::Input::touches().empty());  // no button: not a finger
}

// Posted pad events take the way of a real pad's: buttons, B as the back key, the stick with
// its dead zone.
TEST(EngineTest, PadButtonsAndTheStickReachTheInput) {
    testsupport::HeadlessEngine eng;
    engine::Gamepads::PostButton(engine::PadButton::A, true);
    // The stick is only about 0.22 from its centre, and such a small deflection is reported as
    // exactly zero on both axes.
    engine::Gamepads::PostStick(0.2f, 0.1f);
    eng.RunFrames(1);
    EXPECT_TRUE(engine::Input::padButtonDown(engine::PadButton::A));
    EXPECT_TRUE(engine::Input::padButtonHeld(engine::PadButton::A));
    EXPECT_EQ(engine::Input::padStick(), glm::vec2(0, 0));  // inside the dead zone
    engine::Gamepads::PostButton(engine::PadButton::A, false);
    engine::Gamepads::PostButton(engine::PadButton::B, true);
    // The corner (1, -1) is about 1.414 long and is scaled back to length 1, so each axis becomes
    // 1 / 1.414 = 0.7071 with its sign kept.
    engine::Gamepads::PostStick(1, -1);
    eng.RunFrames(1);
    EXPECT_TRUE(engine::Input::padButtonUp(engine::PadButton::A));
    EXPECT_FALSE(engine::Input::padButtonHeld(engine::PadButton::A));
    EXPECT_TRUE(engine::Input::backKeyDown());
    const glm::vec2 stick = engine::Input::padStick();
    EXPECT_NEAR(stick.x, 0.7071f, 1e-3f);  // full deflection, down to the right
    EXPECT_NEAR(stick.y, -0.7071f, 1e-3f);
    EXPECT_EQ(engine::Engine::I().RumblePads(0.5f, 100), 0);  // no pad plugged in
}

TEST(EngineTest, TheSeedFixesTheRandomSequence) {
    std::vector<float> first, second;
    // The engine lives inside the loop body, so the first is gone before the second starts and
    // seeds the generator again. The floats are compared exactly, since the same seed has to give
    // the same bits.
    for (auto* out : {&first, &second}) {
        testsupport::HeadlessEngine::Options options;
        options.seed = 1234;
        testsupport::HeadlessEngine eng(options);
        for (int i = 0; i < 5; ++i) out->push_back(engine::Random::Range(0.0f, 10.0f));
    }
    EXPECT_EQ(first, second);
}

}  // namespace

namespace {

// A file that cannot be opened gives an empty string, so the searches for log lines then fail with
// nothing to show.
std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// Starts and stops a headless engine on `dataDir`, with the temp folder at `tmp`; returns the
// log file's text from `logFile`.
std::string StartUpLog(const std::filesystem::path& dataDir, const std::filesystem::path& tmp,
                       const std::filesystem::path& logFile) {
    const char* oldTmp = std::getenv("TMPDIR");
    // Copied because the setenv below may invalidate the pointer from getenv. After that oldTmp
    // only tells whether the variable was set at all.
    const std::string saved = oldTmp ? oldTmp : "";
    setenv("TMPDIR", tmp.c_str(), 1);
    engine::EngineConfig config;
    config.headless = true;
    config.paced = false;
    config.quiet = true;
    config.dataDir = dataDir;
    // Init has to succeed even when the data folder is unusable. This is an EXPECT because ASSERT
    // cannot be used in a function that returns a value, and going on lets TMPDIR be restored.
    EXPECT_TRUE(engine::Engine::I().Init(config));
    engine::Engine::I().Shutdown();
    if (oldTmp)
        setenv("TMPDIR", saved.c_str(), 1);
    else
        unsetenv("TMPDIR");
    return FileText(logFile);
}

}  // namespace

TEST(EngineTest, SettingsStoreOpeningIsInTheLogFileWithWhereValuesAreKept) {
    testsupport::TempDir dir;
    const auto data = dir.path() / "data";
    const auto tmp = dir.path() / "tmp";
    std::filesystem::create_directories(tmp);

    std::string log = StartUpLog(data, tmp, data / "tessa.log");
    EXPECT_NE(log.find("values are kept in " + (data / "settings.db").string()), std::string::npos)
        << log;

    struct Case {
        const char* name;
        std::filesystem::path dataDir;
        std::filesystem::path logFile;
    };
    // The first folder can still hold a log and only its database fails to open; the second can
    // hold neither, so its log is looked for in the temp folder.
    const Case cases[] = {
        {"a directory in the database's place", dir.path() / "d1", dir.path() / "d1" / "tessa.log"},
        {"the data folder is a file", dir.path() / "d2", tmp / "tessa.log"},
    };
    // create_directories also makes d1 itself, so the folder is there before the engine starts.
    std::filesystem::create_directories(dir.path() / "d1" / "settings.db");
    std::ofstream(dir.path() / "d2") << "not a folder";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log = StartUpLog(c.dataDir, tmp, c.logFile);
        EXPECT_NE(log.find("[error] settings: cannot open"), std::string::npos) << log;
        EXPECT_NE(log.find("values are kept in memory only"), std::string::npos) << log;
    }
    // log still holds the text of the last case run, so the case with a file as data folder must
    // stay last in the table.
    EXPECT_NE(log.find("cannot hold the log; logging to " + (tmp / "tessa.log").string()),
              std::string::npos);
}

// A frame that presents nothing waits for its due time instead of spinning, and game time keeps
// up: a time that falls due while the loop waits is reached in its frame.
TEST(EngineTest, WhileNothingIsDrawnTheLoopWaitsBetweenFramesAndADueTimeComesOnTime) {
    testsupport::TempDir out;
    engine::EngineConfig config;
    config.headless = true;
    config.quiet = true;
    config.dataDir = out.path() / "data";
    ASSERT_TRUE(engine::Engine::I().Init(config));
    using Wall = std::chrono::steady_clock;
    // Taken after Init, so the start-up time does not count against the limits below.
    const Wall::time_point start = Wall::now();
    std::optional<double> firedAt;  // wall seconds
    float firedGameTime = 0;
    engine::Engine::I().AddHook(engine::Engine::Stage::Update, [&] {
        const double wall = std::chrono::duration<double>(Wall::now() - start).count();
        // The first frame that has reached 0.5 s of game time is recorded once, with both clocks,
        // so the two can be compared after the run.
        if (!firedAt && engine::Time::time() >= 0.5f) {
            firedAt = wall;
            firedGameTime = engine::Time::time();
        }
        if (wall >= 0.8)
            engine::Device::Quit();
    });
    EXPECT_EQ(engine::Engine::I().Run(), 0);
    // The counters are read before Shutdown, while the engine that kept them is still up.
    const int frames = engine::Time::frameCount();
    const int presents = engine::Engine::I().stats().presents;
    engine::Engine::I().Shutdown();

    ASSERT_TRUE(firedAt.has_value());
    // Game time may run up to one frame ahead of the wall clock, so the earliest allowed moment is
    // 0.5 - 1/60, about 0.483 s.
    EXPECT_GE(*firedAt, 0.5 - 1.0 / 60.0);
    EXPECT_LT(*firedAt, 0.5 + 0.25);  // generous: a loaded machine may be late, never early
    EXPECT_LT(firedGameTime, 0.5f + 2.0f / 60.0f);
    // 0.8 s at 60 frames a second is 48 frames, and 6 more are allowed, so 54 at most. A spinning
    // loop would run far more.
    EXPECT_LE(frames, 0.8 * 60 + 6);  // paced, not spinning
    EXPECT_EQ(presents, 1);           // only the first frame had anything to show
}

// With nothing due, the paced loop sleeps until input comes or a worker hands over a result, and
// runs that frame at once.
TEST(EngineTest, APacedLoopWithNothingDueSleepsUntilInputOrAWorkersResult) {
    struct Case {
        const char* name;
        // The flag is for the worker case alone; the key case ignores it, because the hook finds
        // the key in Input.
        std::function<void(std::atomic<bool>& arrived)> wake;  // from another thread
    };
    const Case cases[] = {
        {"a key",
         [](std::atomic<bool>&) {
             SDL_Event key{};
             key.type = SDL_KEYDOWN;
             key.key.keysym.sym = SDLK_a;
             SDL_PushEvent(&key);
         }},
        {"a worker's result",
         [](std::atomic<bool>& arrived) {
             engine::MainQueue::Post([&arrived] { arrived = true; });
         }},
    };
    using Wall = std::chrono::steady_clock;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> arrived = false;  // outlives the engine, whose end drains the queue
        testsupport::HeadlessEngine::Options options;
        options.paced = true;
        testsupport::HeadlessEngine eng(options);
        std::optional<Wall::time_point> seen;
        int framesBefore = 0;
        engine::Engine::I().AddHook(
            engine::Engine::Stage::Update,
            [&] {
                // Frames before the wake-up are only counted. The first frame that sees the key or
                // the flag notes the time and quits.
                if (!arrived && !engine::Input::keyDown(SDLK_a)) {
                    ++framesBefore;
                    return;
                }
                seen = Wall::now();
                engine::Device::Quit();
            },
            true);
        Wall::time_point pushed;
        std::mutex lock;
        std::condition_variable_any stopped;
        std::jthread waker([&](std::stop_token stop) {
            // Gives the loop time to run its first frames and fall asleep before it is woken.
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            // Stored before the wake-up, so the measured delay includes the whole way to the hook.
            pushed = Wall::now();
            c.wake(arrived);
            // A loop that never wakes ends the test instead of hanging it.
            std::unique_lock held(lock);
            if (!stopped.wait_for(held, stop, std::chrono::seconds(5), [] { return false; })) {
                SDL_Event quit{};
                quit.type = SDL_QUIT;
                SDL_PushEvent(&quit);
            }
        });
        eng.Run();
        // Ends the waker's wait at once, so a run that woke in time does not take the full five
        // seconds.
        waker.request_stop();
        // The join makes pushed, a plain variable written by the other thread, readable here
        // without a race.
        waker.join();

        // Empty when the loop was ended by the waker's quit event and not by the hook.
        ASSERT_TRUE(seen.has_value());
        // At 60 frames a second the 300 ms before the wake-up would hold about 18 frames, so 3
        // leaves room only for the start.
        EXPECT_LE(framesBefore, 3);  // asleep, not spinning, while nothing was due
        EXPECT_LT(std::chrono::duration<double>(*seen - pushed).count(), 0.25);  // generous
    }
}
