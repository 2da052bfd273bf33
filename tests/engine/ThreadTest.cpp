#include "engine/Thread.h"

#include <gtest/gtest.h>

namespace {

TEST(Thread, TheNameIsInPlaceForTheThreadsFirstStepAndForTheStarter) {
    for (int i = 0; i < 50; ++i) {
        std::string seen;
        std::thread t = engine::StartNamedThread("a-very-long-thread-name",
                                                 [&] { seen = engine::CurrentThreadName(); });
        char fromOutside[16] = {};
        pthread_getname_np(t.native_handle(), fromOutside, sizeof fromOutside);
        t.join();
        ASSERT_EQ(seen, "a-very-long-thr");
        ASSERT_STREQ(fromOutside, "a-very-long-thr");
    }
}

}  // namespace
