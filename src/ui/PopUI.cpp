#include "ui/PopUI.h"

#include "core/QLocalization.h"

namespace {

std::string Local(const std::string& key) {
    return QCore::QLocalization::I().Local(key);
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
    transition = GetTransition("t0");
    AddButtonEvent("btn_close", [this] { confirmClick(); });
    AddButtonEvent("btn_no", [this] { closeUI(); });
    AddButtonEvent("btn_yes", [this] { confirmClick(); });
}

void PopUI::OnShown() {
    if (const auto* pop = std::any_cast<PopInfo>(&_initParam)) {
        setDefault(*pop);
    } else {
        setDefault(PopInfo{});
    }
}

void PopUI::setDefault(const PopInfo& pop) {
    if (State)
        State->SetSelectedIndex(static_cast<int>(pop.state));
    if (title)
        title->SetText(Local(pop.title));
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
            SetButtonTitle(closeBtn, "09_common_back");
            break;
    }
}

void PopUI::playAction(UICallBack done) {
    playOver = false;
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
