#pragma once
// Touches and keys as the game sees them. Positions are screen pixels with the origin at the
// bottom left (y up). The mouse is one finger (id 0); SDL touch events give real multi-touch.
// Tests and the autoplayer inject touches, which appear in the next frame's poll.
#include <glm/vec2.hpp>
#include <vector>

namespace engine {

enum class TouchPhase : int { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f, 0.0f};       // pixels, origin bottom left
    glm::vec2 deltaPosition{0.0f, 0.0f};  // movement since the last frame, pixels
};

class Input {
  public:
    static int touchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches();
    // True in the frame in which the back key (Escape / Android back) went down.
    static bool backKeyDown();
    // True in the frame in which the given SDL key code went down.
    static bool keyDown(int sdlKeycode);

    // Scripted input: a touch event that the next frame's poll delivers, as if from the device.
    // A finger that began and is not ended becomes Stationary in frames without movement.
    static void InjectTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    static void InjectBackKey();
    static void InjectKey(int sdlKeycode);

    // Frame loop side: device events recorded since the last poll.
    static void DeviceTouch(int fingerId, TouchPhase phase, glm::vec2 position);
    static void DeviceKey(int sdlKeycode);
    // Builds this frame's touch list from what was recorded and injected.
    static void Poll();
    static void Reset();
};

}  // namespace engine
