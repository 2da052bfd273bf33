#pragma once
// The one wall clock of the program. Every "now" of the game comes from here so that
// tests (and demos) can set and move time; by default it follows the system clock.
#include <chrono>
#include <string>

namespace engine {

class Clock {
  public:
    using time_point = std::chrono::system_clock::time_point;
    using duration = std::chrono::system_clock::duration;

    // Current wall-clock time (system time, or the fixed time set by a test).
    static time_point Now();
    // Freezes the clock at `t`; it stays there until moved or released.
    static void Set(time_point t);
    // Moves a frozen clock forward (or a following clock: freezes it at now + d).
    static void Advance(duration d);
    // Follows the system clock again.
    static void UseSystem();
    static bool IsFrozen();
    // Now() as UTC text to the second, "2026-12-22T21:07:47Z" (time stamps of logs and receipts).
    static std::string UtcText();
};

}  // namespace engine
