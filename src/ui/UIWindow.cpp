#include "ui/UIWindow.h"

#include "ui/UIManager.h"

void UIWindow::OnHide() {
    UIWindowBase::OnHide();
    if (_callBack)
        _callBack(_callBackData);
}

void UIWindow::WatchVedio() {
    UIManager::I().ShowVideo(
        [this](const std::any& result) {
            const bool* success = std::any_cast<bool>(&result);
            OnVedioResult(success && *success);
        },
        _uiName);
}
