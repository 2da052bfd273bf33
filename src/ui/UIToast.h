#pragma once
// A short message at the bottom of the screen that fades out by itself (the exit hint of the
// back key). One toast at a time: showing a new one replaces the text and restarts the timer.
//   UIToast::Show("Press back again to quit");
#include <string>

#include "gui/Component.h"

class UIToast : public gui::Component {
  public:
    static constexpr float kShowSeconds = 2.0f;
    static constexpr float kFadeSeconds = 0.3f;

    static void Show(const std::string& text);
    // The toast while it is on the stage, or null.
    static UIToast* Current();
    const std::string& message() const { return _message; }

    UIToast();
    ~UIToast() override;

  private:
    void Present(const std::string& text);
    void Close();

    std::string _message;
    gui::Transition* _fade = nullptr;
    int _timer = -1;
};
