/*
 * Checks coroutines that the engine resumes once per frame. The fixture's routines write to a
 * shared trace and Frame adds a mark before resuming, so the position of an entry shows the frame
 * it ran in. The tests cover nesting, exceptions, and stopping by request, by owner or from
 * within.
 */
#include "engine/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "support/LogCapture.h"

using engine::NextFrame;
using engine::Routine;
using engine::Routines;

namespace {

class RoutineTest : public ::testing::Test {
  protected:
    // Routines still suspended refer to the fixture and its trace, so they are dropped while both
    // exist.
    void TearDown() override {
        Routines::Reset();
        engine::GameObject::DestroyAll();
    }
    std::vector<std::string> trace;

    // The name is taken by value because the routine outlives the call that made it; a reference
    // to a temporary would dangle after the first suspension. With 0 frames it runs to its end
    // without suspending.
    Routine Inner(std::string name, int frames) {
        trace.push_back(name + " start");
        for (int i = 0; i < frames; ++i) co_await NextFrame{};
        trace.push_back(name + " end");
    }

    Routine Outer() {
        trace.push_back("outer start");
        co_await Inner("a", 2);
        trace.push_back("outer between");
        Routine b = Inner("b", 0);
        co_await b;  // an lvalue routine runs to its end just the same
        co_await NextFrame{};
        trace.push_back("outer end");
    }

    // The throw comes after a suspension, so it happens during ResumeAll and not inside Start.
    Routine Failing() {
        trace.push_back("failing start");
        co_await NextFrame{};
        throw std::runtime_error("boom in a routine");
    }

    Routine CatchesNested() {
        try {
            co_await Failing();
        } catch (const std::runtime_error& e) {
            trace.push_back(std::string("caught ") + e.what());
        }
    }

    void Frame(const std::string& mark) {
        trace.push_back(mark);
        Routines::ResumeAll();
    }
};

TEST_F(RoutineTest, NestedRoutinesRunInOrderAcrossFrames) {
    int id = Routines::Start(Outer());
    // Start runs up to the first suspension; a nested routine starts at once.
    EXPECT_EQ(trace, (std::vector<std::string>{"outer start", "a start"}));
    // Inner("a", 2) suspended once in Start and suspends again in f1. In f2 it ends, and Outer
    // goes on through all of "b" to its own NextFrame, which f3 completes.
    Frame("f1");
    Frame("f2");
    EXPECT_TRUE(Routines::IsRunning(id));
    Frame("f3");
    EXPECT_FALSE(Routines::IsRunning(id));
    // When a nested routine ends, its parent goes on in the same frame.
    EXPECT_EQ(trace,
              (std::vector<std::string>{"outer start", "a start", "f1", "f2", "a end",
                                        "outer between", "b start", "b end", "f3", "outer end"}));
}

TEST_F(RoutineTest, AFailingRoutineIsLoggedAndDroppedOthersGoOn) {
    testsupport::LogCapture logs;
    int failing = Routines::Start(Failing());
    int other = Routines::Start(Inner("other", 3));
    Frame("f1");
    EXPECT_FALSE(Routines::IsRunning(failing));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "boom in a routine"));
    EXPECT_TRUE(Routines::IsRunning(other));
    Frame("f2");
    // Inner("other", 3) needs three resumes, so it ends here, undisturbed by the failure in f1.
    Frame("f3");
    EXPECT_FALSE(Routines::IsRunning(other));
    EXPECT_EQ(trace.back(), "other end");
}

TEST_F(RoutineTest, AnExceptionOfANestedRoutineReachesTheAwaitingRoutine) {
    testsupport::LogCapture logs;
    int id = Routines::Start(CatchesNested());
    Frame("f1");
    EXPECT_FALSE(Routines::IsRunning(id));
    EXPECT_EQ(trace.back(), "caught boom in a routine");
    // An exception caught by the awaiting routine is not logged; only one that leaves the
    // outermost routine is.
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 0);
}

// Exists only to give Start a component that can own a routine.
struct Owner : engine::Behaviour {};

TEST_F(RoutineTest, RoutinesStopWithTheirOwnerAndOnRequest) {
    auto* obj = engine::GameObject::Create("owner");
    auto* owner = obj->AddComponent<Owner>();
    int owned = Routines::Start(Inner("owned", 5), owner);
    int stopped = Routines::Start(Inner("stopped", 5));
    Routines::Stop(stopped);
    // Stop takes effect at once, without waiting for a frame.
    EXPECT_FALSE(Routines::IsRunning(stopped));
    Frame("f1");
    EXPECT_TRUE(Routines::IsRunning(owned));
    engine::GameObject::Destroy(obj);
    Frame("f2");
    EXPECT_FALSE(Routines::IsRunning(owned));
    for (auto& line : trace) EXPECT_EQ(line.find(" end"), std::string::npos) << line;
}

// A routine may stop itself (or destroy its owner) while it runs.
TEST_F(RoutineTest, ARoutineCanStopItself) {
    // Captured by reference because Start returns the id only after the routine has run to its
    // first suspension. The body may therefore use it only after that first co_await.
    int id = 0;
    // The captures live in the lambda object, not in the coroutine, so the lambda must stay in
    // scope until the last frame.
    auto selfStopping = [&]() -> Routine {
        co_await NextFrame{};
        // Stopping does not cut off the running code: it goes on to the next suspension, so "after
        // stop" is traced, and f2 no longer resumes it.
        Routines::Stop(id);
        trace.push_back("after stop");
        co_await NextFrame{};
        trace.push_back("never");
    };
    id = Routines::Start(selfStopping());
    Frame("f1");
    Frame("f2");
    EXPECT_FALSE(Routines::IsRunning(id));
    EXPECT_EQ(trace, (std::vector<std::string>{"f1", "after stop", "f2"}));
}

}  // namespace
