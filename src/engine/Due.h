#pragma once
// When the game next has work. Everything that runs every frame tells Due, each frame, when it is
// next needed; a paced loop whose frame drew nothing then sleeps until the soonest of those times
// or the next input event, instead of running the game at 60 Hz for nothing.
//
// Whatever cannot say asks for the next frame, and so does, on its behalf, everything the engine
// runs for others: a behaviour with an Update of its own (see Behaviour::ReportDue), an Update
// hook added without `reportsDue`, a running routine, a resource load that is pending.
//
//   engine::Due::In(left);          // game seconds from now (timers on Time::deltaTime)
//   engine::Due::At(endTime);       // a wall-clock time (countdowns, Clock)
//   engine::Due::NextFrame();       // animating, or cannot say
//
// Report only times still ahead: a time that has passed asks for frames until it is reported no
// more.
#include "engine/Clock.h"

namespace engine {

class Due {
  public:
    static void NextFrame();
    static void In(double seconds);
    static void At(Clock::time_point t);
    // From any thread: ends the loop's sleep now (a worker's result waits for the main thread).
    static void Wake();
    // Frame loop side: a frame starts with nothing due; after it, the seconds from its start to
    // the soonest time reported (0: the next frame; infinite: none, wait for input).
    static void BeginFrame();
    static double Soonest();
};

}  // namespace engine
