#pragma once
// The built-in player of `tessa --autoplay`, for demos and end-to-end runs: it plays the levels
// in order the way a person would, only through scripted touches on what the screen shows. On
// the main screen it taps the first level that is not cleared (taking its unlock for diamonds or
// a video when it is locked); on the game screen it drags the set towards its home view
// (steering by the picture's normal, trying other directions when a drag does not help), lets
// go once it is lined up, waits for the finish and taps home; it closes pop-ups and adverts with
// their own buttons (a rewarded advert is watched to its end). With nothing left to play in the
// tab it quits the app. While a picture dropped on the window is being added it waits: the
// main screen then lists the player's pictures, which it plays like levels. Each clear is logged
// with the drag steps (finger moves) it took, the measure by which the levels of a tab are ordered.
//
//   engine::GameObject::Create("AutoPlayer")->AddComponent<AutoPlayer>();
#include <glm/vec2.hpp>

#include "engine/Behaviour.h"

namespace gui {
class Node;
}
class GameUI;
class MainUI;
class UIWindow;

class AutoPlayer : public engine::Behaviour {
  public:
    void Update() override;

    // Frames between two taps, so that the screens' animations can run.
    static constexpr int TapPause = 30;
    // Taps on a locked level before the player gives up on it (not enough diamonds).
    static constexpr int MaxUnlockTries = 3;

  private:
    bool CloseAdvert();
    void OnPop(UIWindow* pop);
    void OnMain(MainUI* main);
    void OnGame(GameUI* game);
    void Drag(GameUI* game);
    void Release();
    // Taps the centre of a node (a finger down in one frame, up in the next).
    void Tap(const gui::Node* node);

    int _pause = 0;
    bool _fingerDown = false;
    bool _tapPending = false;  // the down of a tap went out; its up goes next frame
    glm::vec2 _finger{0, 0};   // pixels, origin bottom left
    float _turn = 0;           // degrees off the home direction that this drag steers
    float _lastAngle = 0;
    int _playingLevel = 0;
    int _unlockTries = 0;
    int _dragSteps = 0;  // finger moves while playing this level: how hard it played
};
