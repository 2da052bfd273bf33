/*
 * Runs the close callback after the base's hiding work and answers video requests, with false when
 * no provider is set.
 */
#include "ui/UIWindow.h"

void UIWindow::OnHide() {
    UIWindowBase::OnHide();
    if (_callBack)
        _callBack(_callBackData);
}

void UIWindow::WatchVedio() {
    auto answer = [this](bool earned) { OnVedioResult(earned); };
    if (VideoRequest)
        VideoRequest(std::move(answer), _uiName);
    else
        answer(false);
}
