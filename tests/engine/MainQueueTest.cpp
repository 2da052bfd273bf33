// Results posted from worker threads are called on the main thread, in order, by the frame loop;
// the end of a run still delivers what was posted before it and frees what comes later.
#include "engine/MainQueue.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "engine/Teardown.h"
#include "engine/Thread.h"
#include "support/HeadlessEngine.h"

namespace {

TEST(MainQueueTest, AWorkersResultsRunOnTheMainThreadInTheNextFrameInOrder) {
    testsupport::HeadlessEngine eng;
    const std::thread::id main = std::this_thread::get_id();
    std::vector<int> seen;
    bool allOnMain = true;
    {
        engine::jthread worker = engine::StartOwnedThread("poster", [&](engine::stop_token) {
            for (int i = 0; i < 100; ++i)
                engine::MainQueue::Post([&, i] {
                    seen.push_back(i);
                    allOnMain = allOnMain && std::this_thread::get_id() == main;
                });
        });
    }
    EXPECT_TRUE(seen.empty());  // nothing runs until the frame loop drains
    eng.RunFrames(1);
    ASSERT_EQ(seen.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
    EXPECT_TRUE(allOnMain);
}

TEST(MainQueueTest, ACallPostedWhileDrainingWaitsForTheNextFrame) {
    testsupport::HeadlessEngine eng;
    int runs = 0;
    engine::MainQueue::Post([&] {
        ++runs;
        engine::MainQueue::Post([&] { ++runs; });
    });
    eng.RunFrames(1);
    EXPECT_EQ(runs, 1);
    eng.RunFrames(1);
    EXPECT_EQ(runs, 2);
}

TEST(MainQueueTest, TheEndOfARunDeliversWhatWasPostedAndFreesWhatCameLater) {
    auto held = std::make_shared<int>(0);
    bool delivered = false, lateRan = false;
    {
        testsupport::HeadlessEngine eng;
        engine::jthread worker = engine::StartOwnedThread("poster", [&](engine::stop_token) {
            engine::MainQueue::Post([&delivered, held] { delivered = true; });
        });
        worker.join();
        // A worker stopped by the tear-down may post as it goes.
        engine::Teardown::Record(
            [&lateRan, held] { engine::MainQueue::Post([&lateRan, held] { lateRan = true; }); });
    }
    EXPECT_TRUE(delivered);
    EXPECT_FALSE(lateRan);
    EXPECT_EQ(held.use_count(), 1);  // nothing the calls held is left behind
    EXPECT_EQ(engine::MainQueue::Pending(), 0);
}

}  // namespace
