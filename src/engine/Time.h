#pragma once
// Frame time, kept by the engine's frame loop.
namespace engine {

class Time {
  public:
    // Seconds the last frame took (the value the current frame's updates use).
    static float deltaTime();
    // Seconds since the engine started, at the start of this frame.
    static float time();
    // Number of frames started so far (the first frame is 1).
    static int frameCount();

    // Used by the frame loop (and test engines) to advance time.
    static void BeginFrame(float dt);
    static void Reset();
};

}  // namespace engine
