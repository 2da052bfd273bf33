#pragma once
// Size of the drawable area in pixels (the window's, or the headless frame's).
namespace engine {

class Screen {
  public:
    static int width();
    static int height();
    static void SetSize(int width, int height);
};

}  // namespace engine
