#pragma once
// A pending show request: applied by the manager's next loop.
#include <any>

#include "ui/UICallBack.h"
#include "ui/UIId.h"

struct UIReadyWin {
    UIId uiId = UIId::None;
    std::any openParam;   // becomes the window's _initParam
    UICallBack callback;  // becomes the window's _callBack
};
