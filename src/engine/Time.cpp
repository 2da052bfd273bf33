#include "engine/Time.h"

namespace engine {
namespace {
float delta = 0.0f;
double sinceStart = 0.0;  // double: a float loses frame-sized steps after a few hours
int frames = 0;
}  // namespace

float Time::deltaTime() {
    return delta;
}
float Time::time() {
    return static_cast<float>(sinceStart);
}
int Time::frameCount() {
    return frames;
}

void Time::BeginFrame(float dt) {
    delta = dt;
    sinceStart += dt;
    ++frames;
}

void Time::Reset() {
    delta = 0.0f;
    sinceStart = 0.0;
    frames = 0;
}

}  // namespace engine
