#pragma once
// The game screen's swipe guide, shown on levels 1001 and 1002 until they are cleared: a hand
// swiping on "guide_slider" (its controller "slider_type": 0 vertical, 1 diagonal), over the
// hint's place, and a line of instruction ("txt_guide") until the cleared page. The first drag
// step, by finger, key or stick, ends the hand and gives the hint's place back; a tap leaves it
// running.
//
//   GameRollType lock = guide.Start();   // a level starts: the roll lock it asks for
//   guide.ShowText(cleared);             // the stage or the language changed
//   guide.End();                         // the first drag step
#include "puzzle/GameRollType.h"

class GameHintPlace;
class UIWindowBase;
namespace gui {
class Text;
class Transition;
}  // namespace gui

class GameSwipeGuide {
  public:
    GameSwipeGuide(UIWindowBase& screen, GameHintPlace& hintPlace)
        : _screen(screen), _hintPlace(hintPlace) {}

    // Looks up the line of instruction (once, as the screen initialises).
    void FindChildren();
    // Starts the hand for the first guide level not yet cleared (hides it when both are) and
    // returns the roll lock it asks for (Level0 on other levels).
    GameRollType Start();
    // The instruction shows on the guide levels until the cleared page.
    void ShowText(bool cleared);
    // The hand stops after its loop and the hint's place shows again.
    void End();
    bool running() const { return _guide != nullptr; }

  private:
    void StartSlider(int page);

    UIWindowBase& _screen;
    GameHintPlace& _hintPlace;
    gui::Transition* _guide = nullptr;
    gui::Text* _txt_guide = nullptr;
    bool _guideLevel = false;
};
