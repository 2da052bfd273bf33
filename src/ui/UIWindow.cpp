#include "ui/UIWindow.h"

void UIWindow::OnHide() {
    UIWindowBase::OnHide();
    if (_callBack)
        _callBack(_callBackData);
}

void UIWindow::WatchVedio() {
    auto answer = [this](const std::any& result) { OnVedioResult(RewardEarned(result)); };
    if (VideoRequest)
        VideoRequest(std::move(answer), _uiName);
    else
        answer(std::any(false));
}
