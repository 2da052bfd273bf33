/*
 * Fills the shared pop-up window from one PopInfo and sends the player's answer back through its
 * callback. OnInit caches the child controls and wires the buttons; each showing then runs
 * OnShown, setDefault and ShowTone, which between them pick the page, texts, badge and button
 * labels. The answer leaves through confirmClick or closeUI, which use the callback stored by
 * setDefault. The timed message has no button step: playAction calls closeUI when its transition
 * ends.
 */
#include "ui/PopUI.h"

#include "core/Payload.h"
#include "core/QLocalization.h"
#include "gui/Button.h"
#include "gui/Text.h"

namespace {

std::string Local(const std::string& key) {
    return QCore::QLocalization::I().Local(key);
}

struct ToneLook {
    const char* head;   // text key of the title strip
    const char* mark;   // the badge's sign
    const char* badge;  // its colour
};

ToneLook LookOf(PopUI::Tone tone) {
    switch (tone) {
        case PopUI::Tone::Done:
            return {"09_common_head_done", "\u2713", "#FF3DBE86"};
        case PopUI::Tone::Cancelled:
            return {"09_common_head_cancelled", "\u2715", "#FFA7AFC2"};
        case PopUI::Tone::Info:
            return {"09_common_head_info", "i", "#FF6C8CF5"};
        case PopUI::Tone::Question:
            return {"09_common_head_question", "?", "#FFFFA53D"};
        case PopUI::Tone::Reward:
            return {"09_common_head_reward", "", "#FF37C7A4"};
        case PopUI::Tone::Warning:
            break;
    }
    // Reached by Warning, which breaks out of the switch, and by a value outside the enum.
    return {"09_common_head_warning", "!", "#FFFFA53D"};
}

}  // namespace

void PopUI::OnInit() {
    UIWindow::OnInit();
    State = GetController("State");
    yesBtn = GetButton("btn_yes");
    noBtn = GetButton("btn_no");
    closeBtn = GetButton("btn_close");
    diamondValue = GetTextField("txt_diamond");
    title = GetTextField("title");
    title4 = GetTextField("title_4");
    head = GetTextField("txt_head");
    transition = GetTransition("t0");
    AddButtonEvent("btn_close", [this] { confirmClick(); });
    AddButtonEvent("btn_no", [this] { closeUI(); });
    AddButtonEvent("btn_yes", [this] { confirmClick(); });
}

void PopUI::OnShown() {
    if (const auto* pop = QCore::Payload::Of<PopInfo>(_initParam, "the common pop-up")) {
        setDefault(*pop);
    } else {
        // Without a usable payload the window still opens, as a plain tip with no callback, so
        // nothing from an earlier showing remains.
        setDefault(PopInfo{});
    }
}

void PopUI::setDefault(const PopInfo& pop) {
    if (State)
        State->SetSelectedIndex(static_cast<int>(pop.state));
    // The timed message is a toast: taps go through it to the screen below.
    _toast = pop.state == PopState::wait;
    SetTouchable(!_toast);
    if (title)
        title->SetText(Local(pop.title));
    // Stored before the switch, because the wait case can finish at once when there is no
    // transition, and closeUI then reads callback.
    param = pop.param;
    callback = pop.callback;
    if (diamondValue)
        diamondValue->SetText(std::to_string(pop.diamond));
    switch (pop.state) {
        case PopState::confirm:
            SetButtonTitle(yesBtn, "09_common_yes");
            SetButtonTitle(noBtn, "09_common_no");
            break;
        case PopState::reward:
        case PopState::likeTip:
            SetButtonTitle(closeBtn, "09_common_ok");
            break;
        case PopState::wait:
            if (title4)
                title4->SetText(Local(pop.title));
            playAction([this](const std::any&) { closeUI(); });
            break;
        case PopState::tip:
        case PopState::rewardTip:
            SetButtonTitle(closeBtn, ToneOf(pop) == Tone::Done ? "09_common_ok" : "09_common_back");
            break;
    }
    ShowTone(ToneOf(pop), pop.state);
}

// Kinds other than tip and rewardTip decide by state, with one confirm key singled out as a
// warning. The two tip kinds compare the text key, so key must hold the untranslated key; an
// unknown key gives Warning.
PopUI::Tone PopUI::ToneOf(const PopInfo& pop) {
    switch (pop.state) {
        case PopState::confirm:
            return pop.key == "09_common_pop03" ? Tone::Warning : Tone::Question;
        case PopState::reward:
        case PopState::likeTip:
            return Tone::Reward;
        case PopState::wait:
            return Tone::Info;
        case PopState::tip:
        case PopState::rewardTip:
            break;
    }
    if (pop.key == "09_common_pop05" || pop.key == "rating_thanks")
        return Tone::Done;
    if (pop.key == "UserCancelled")
        return Tone::Cancelled;
    if (pop.key == "09_common_pop09" || pop.key == "Waiting")
        return Tone::Info;
    return Tone::Warning;
}

void PopUI::ShowTone(Tone tone, PopState state) {
    const ToneLook look = LookOf(tone);
    if (head)
        head->SetText(Local(look.head));
    // A colour text that does not parse falls back to a default-constructed Color.
    if (gui::Node* badge = GetChild("badge"))
        badge->SetColor(gui::Color::Parse(look.badge).value_or(gui::Color{}));
    // The reward pages show their star instead of a sign.
    const bool star = state == PopState::reward || state == PopState::likeTip;
    if (gui::Node* mark = GetChild("badge_mark")) {
        mark->SetText(look.mark);
        // The sign is hidden on the timed message too, so it shows for confirm, tip and rewardTip.
        mark->SetVisible(!star && state != PopState::wait);
    }
}

void PopUI::playAction(UICallBack done) {
    playOver = false;
    // The callback is moved into finish, so it lives as long as the transition holds it. playOver
    // turns true before the callback runs, so a hide that follows finds nothing left to stop.
    auto finish = [this, done = std::move(done)] {
        playOver = true;
        if (done)
            done({});
    };
    if (transition) {
        transition->Play(finish);
    } else {
        finish();
    }
}

void PopUI::OnHideEnd() {
    if (playOver || !transition)
        return;
    playOver = true;
    transition->Stop(true, false);
}

// Closing comes before the callback, so a pop-up the callback raises is queued after the close
// request. UIManagerBase::HideUIByID drops a waiting show of the same id, so the reverse order
// could lose it.
void PopUI::confirmClick() {
    CloseSelf();
    if (callback)
        callback(param);
}

void PopUI::closeUI() {
    CloseSelf();
    if (callback)
        callback(std::any{});
}

void PopUI::SetButtonTitle(gui::Button* button, const std::string& key) {
    if (button)
        button->SetTitle(Local(key));
}
