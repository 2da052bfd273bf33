/*
 * Checks that a thread from StartNamedThread already has its name when its body starts and when
 * the starter looks, repeated fifty times since timing varies.
 */
#include "engine/Thread.h"

#include <gtest/gtest.h>

#include <future>

namespace {

TEST(ThreadTest, TheNameIsInPlaceForTheThreadsFirstStepAndForTheStarter) {
    for (int i = 0; i < 50; ++i) {
        std::string seen;
        std::promise<void> release;
        std::shared_future<void> done = release.get_future().share();
        std::thread t = engine::StartNamedThread("a-very-long-thread-name", [&, done] {
            seen = engine::CurrentThreadName();
            done.wait();  // alive until the starter has looked
        });
        char fromOutside[16] = {};
        pthread_getname_np(t.native_handle(), fromOutside, sizeof fromOutside);
        release.set_value();
        t.join();
        // Linux keeps 15 characters and a terminator, so the 23-character name is cut here.
        ASSERT_EQ(seen, "a-very-long-thr");
        ASSERT_STREQ(fromOutside, "a-very-long-thr");
    }
}

}  // namespace
