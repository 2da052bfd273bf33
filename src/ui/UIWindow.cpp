#include "ui/UIWindow.h"

void UIWindow::OnHide() {
    UIWindowBase::OnHide();
    if (_callBack)
        _callBack(_callBackData);
}

void UIWindow::WatchVedio() {
    auto answer = [this](const std::any& result) {
        const bool* success = std::any_cast<bool>(&result);
        OnVedioResult(success && *success);
    };
    if (VideoRequest)
        VideoRequest(std::move(answer), _uiName);
    else
        answer(std::any(false));
}
