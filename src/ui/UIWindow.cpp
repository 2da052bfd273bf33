#include "ui/UIWindow.h"

void UIWindow::OnHide() {
    UIWindowBase::OnHide();
    if (_callBack)
        _callBack(_callBackData);
}
