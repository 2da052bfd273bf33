#pragma once
// The hint's place on the game screen while the hint is not offered yet: the slot ("hint_slot")
// and its countdown "Hint in N s" ("txt_hint_wait"). Hidden while the swipe guide's hand crosses
// it.
//
//   place.ShowWait(hintTime - gamingTime);   // every frame; the text changes when N does
class UIWindowBase;
namespace gui {
class Text;
}  // namespace gui

class GameHintPlace {
  public:
    explicit GameHintPlace(UIWindowBase& screen) : _screen(screen) {}

    // Looks up the countdown (once, as the screen initialises).
    void FindChildren();
    void Show(bool shown);
    // The whole seconds left, rounded up (never below 0); set only when they change.
    void ShowWait(float secondsLeft);
    // The next ShowWait sets the text whatever it shows (a level starts, the language changed).
    void ForgetWait() { _hintWaitShown = -1; }

  private:
    UIWindowBase& _screen;
    gui::Text* _txt_hint_wait = nullptr;
    int _hintWaitShown = -1;
};
