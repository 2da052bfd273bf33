#pragma once
// The one common pop-up (UIId::Pop, package "09_common", component "PopUI"). Every
// confirmation, tip, reward notice and timed message of the game is this window, shown with a
// PopInfo; raise it through the UIManager shortcuts (ShowTip, ShowConfirm, ShowTip2, ...).
//
// Answers: "btn_yes" and "btn_close" hand PopInfo::param to the callback, "btn_no" hands null,
// and the timed message (PopState::wait) hands null when its timeline "t0" ends; it lets taps
// through to the screen below. The callback runs at once; the window hides at the manager's
// next loop. The back key closes the pop-up without calling the callback.
//
// The badge and the title strip say what happened: done (a check on green, "OK" to close),
// warning (! on amber), cancelled (a cross on grey), a note (i on blue), a question to unlock
// (? on amber) or a reward (a star). The kind and the text's key decide which.
#include <any>

#include "ui/PopInfo.h"
#include "ui/UIWindow.h"

class PopUI : public UIWindow {
  public:
    bool IsPlayGlobalAni() override { return false; }

    void setDefault(const PopInfo& pop);
    void confirmClick();
    void closeUI();
    void playAction(UICallBack callback);

    bool playOver = true;
    // Whether it shows the timed message, which gives way to any pop-up raised over it.
    bool showingToast() const { return _toast; }

    enum class Tone { Done, Warning, Cancelled, Info, Question, Reward };
    static Tone ToneOf(const PopInfo& pop);

  protected:
    void OnInit() override;
    void OnShown() override;
    // Stops a running "t0" so that its end cannot close or answer a later pop-up.
    void OnHideEnd() override;

  private:
    void ShowTone(Tone tone, PopState state);
    void SetButtonTitle(gui::Button* button, const std::string& key);

    gui::Controller* State = nullptr;
    gui::Button* yesBtn = nullptr;
    gui::Button* noBtn = nullptr;
    gui::Button* closeBtn = nullptr;
    gui::Text* diamondValue = nullptr;
    gui::Text* title = nullptr;
    gui::Text* title4 = nullptr;
    gui::Text* head = nullptr;
    bool _toast = false;
    gui::Transition* transition = nullptr;
    UICallBack callback;
    std::any param;
};
