#pragma once
// The rating prompt (UIId::Like, a Pop window; package "06_like", component "LikeUI"), opened by
// the rating-prompt state (CompLike::TryShow). "btn_like" sends the player to the store's
// rating page; when the player comes back ("OnAppResume", listened to only while shown) and the
// rating counts, the thank-you tip shows the reward and answering it closes the prompt.
// "btn_close" and "btn_dislike" play the closing animation "hideAnimate" and close at its label
// "end".
#include "ui/UIWindow.h"

class LikeUI : public UIWindow {
  public:
    void OnClickLike();
    void OnClickClose();
    void OnAppResume();

  protected:
    void OnInit() override;
    void OnShown() override;
    void OnHideEnd() override;
    void OnLanguageChange() override;

    gui::Transition* _backAni = nullptr;
    gui::Node* _front = nullptr;
};
