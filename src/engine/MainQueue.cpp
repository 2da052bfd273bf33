#include "engine/MainQueue.h"

#include <deque>
#include <exception>
#include <mutex>
#include <utility>

#include "engine/Due.h"
#include "engine/Log.h"

namespace engine {

namespace {

struct Queue {
    std::mutex lock;
    std::deque<std::function<void()>> calls;
};

Queue& Q() {
    static Queue queue;
    return queue;
}

}  // namespace

void MainQueue::Post(std::function<void()> fn) {
    if (!fn)
        return;
    {
        std::lock_guard lock(Q().lock);
        Q().calls.push_back(std::move(fn));
    }
    Due::Wake();
}

int MainQueue::Drain() {
    std::deque<std::function<void()>> due;
    {
        std::lock_guard lock(Q().lock);
        due.swap(Q().calls);
    }
    // Outside the lock: a call may post again (for the next frame), and workers keep posting.
    for (auto& fn : due) {
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Write(LogLevel::Error, std::string("a worker's result failed: ") + e.what());
        }
    }
    return static_cast<int>(due.size());
}

int MainQueue::Pending() {
    std::lock_guard lock(Q().lock);
    return static_cast<int>(Q().calls.size());
}

void MainQueue::Clear() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(Q().lock);
        dropped.swap(Q().calls);
    }
    // Freed outside the lock: what a call holds may post as it goes.
}

}  // namespace engine
