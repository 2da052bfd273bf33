/*
 * Runs the rating prompt from showing to closing. A like is handed to CompLike while the window
 * stays open; when the app resumes, CompLike decides whether it counts, and the answer to the
 * thank-you tip closes the prompt. The two closing buttons go through the animation instead, and
 * both routes end in CloseSelf.
 */
#include "screens/LikeUI.h"

#include "core/QEventMgr.h"
#include "core/QLocalization.h"
#include "data/CompLike.h"
#include "data/LocalData.h"
#include "gui/Button.h"
#include "gui/Text.h"
#include "sdk/SDKEvent.h"
#include "ui/UIManager.h"

void LikeUI::OnInit() {
    UIWindow::OnInit();
    AddButtonEvent("btn_close", [this] { OnClickClose(); });
    AddButtonEvent("btn_dislike", [this] { OnClickClose(); });
    AddButtonEvent("btn_like", [this] { OnClickLike(); });
    _backAni = GetTransition("hideAnimate");
    _front = GetChild("front");
}

void LikeUI::OnShown() {
    // Added at each showing and removed in OnHideEnd; the two must stay paired.
    AddCustomEvent(SDKEvent::OnAppResume, QCore::QEventCallback0::Bind(this, &LikeUI::OnAppResume));
    if (_front)
        _front->SetAlpha(0.0f);
    if (gui::Text* diamond = GetTextField("txt_diamond"))
        diamond->SetText(std::to_string(LocalData::GetComp<CompLike>().LikeDiamondCount));
    OnLanguageChange();
}

void LikeUI::OnLanguageChange() {
    UIWindow::OnLanguageChange();
    const auto& loc = QCore::QLocalization::I();
    if (gui::Text* text = GetTextField("txt_dlike"))
        text->SetText(loc.Local("txt_rating"));
    if (gui::Button* like = GetButton("btn_like"))
        like->SetTitle(loc.Local("06_like_btn01"));
    if (gui::Button* dislike = GetButton("btn_dislike"))
        dislike->SetTitle(loc.Local("06_like_btn02"));
}

void LikeUI::OnClickLike() {
    LocalData::GetComp<CompLike>().OnClickLike();
}

void LikeUI::OnClickClose() {
    // Without the animation there is no label to wait for, so the window closes at once.
    if (!_backAni) {
        CloseSelf();
        return;
    }
    if (_backAni->playing())
        return;  // a second tap while it closes
    // Set before Play, so the label cannot pass without its hook.
    _backAni->SetHook("end", [this] { CloseSelf(); });
    _backAni->Play();
}

void LikeUI::OnAppResume() {
    CompLike& like = LocalData::GetComp<CompLike>();
    // False leaves the prompt open, with no tip.
    if (!like.OnAppResume())
        return;
    // The answer's value is ignored: whatever it is, the prompt closes.
    UIManager::I().ShowLikeTip("rating_thanks", like.LikeDiamondCount,
                               [this](const std::any&) { CloseSelf(); });
}

void LikeUI::OnHideEnd() {
    UIWindow::OnHideEnd();
    // Hidden some other way while closing (the back key): the next showing starts clean.
    if (_backAni)
        _backAni->Stop(false, false);
    QCore::QEventMgr::I().removeEvent(this);
}
