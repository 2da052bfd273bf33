/*
 * Gives the system time until Set or Advance freezes it at a stored tick count; UseSystem lets it
 * run again.
 */
#include "engine/Clock.h"

#include <atomic>
#include <ctime>

namespace engine {
namespace {
// Ticks of the frozen time point; `frozen` tells whether it is in use.
std::atomic<bool> frozen{false};
std::atomic<Clock::duration::rep> frozenTicks{0};
}  // namespace

Clock::time_point Clock::Now() {
    if (frozen.load())
        return time_point(duration(frozenTicks.load()));
    return std::chrono::system_clock::now();
}

void Clock::Set(time_point t) {
    // Ticks first, then the flag: a thread that sees `frozen` set also sees the new ticks.
    frozenTicks.store(t.time_since_epoch().count());
    frozen.store(true);
}

void Clock::Advance(duration d) {
    // Ends in Set, so a following clock is frozen by this too.
    Set(Now() + d);
}

void Clock::UseSystem() {
    frozen.store(false);
}

bool Clock::IsFrozen() {
    return frozen.load();
}

std::string Clock::UtcText() {
    const std::time_t t = std::chrono::system_clock::to_time_t(Now());
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

}  // namespace engine
