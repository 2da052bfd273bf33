#include "engine/Due.h"

#include <algorithm>
#include <chrono>
#include <limits>

#include <SDL_events.h>

namespace engine {
namespace {

double& SoonestSeconds() {
    static double soonest = std::numeric_limits<double>::infinity();
    return soonest;
}

}  // namespace

void Due::NextFrame() {
    SoonestSeconds() = 0;
}

void Due::In(double seconds) {
    SoonestSeconds() = std::min(SoonestSeconds(), std::max(seconds, 0.0));
}

void Due::At(Clock::time_point t) {
    In(std::chrono::duration<double>(t - Clock::Now()).count());
}

// An event of our own: the loop's wait ends on any event, and the event pump ignores it.
void Due::Wake() {
    SDL_Event wake{};
    wake.type = SDL_USEREVENT;
    SDL_PushEvent(&wake);
}

void Due::BeginFrame() {
    SoonestSeconds() = std::numeric_limits<double>::infinity();
}

double Due::Soonest() {
    return SoonestSeconds();
}

}  // namespace engine
