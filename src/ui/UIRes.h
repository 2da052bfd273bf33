#pragma once
// One entry of the window registry: where the window's layout lives and the one window object
// that presents it (owned here, created at registration, reused for every showing).
#include <memory>
#include <string>

#include "ui/UIId.h"
#include "ui/UIType.h"
#include "ui/UIWindow.h"

struct UIRes {
    UIId uiId = UIId::None;
    UIType uiType = UIType::Base;
    std::string packagePath;  // "kite/" + packageName
    std::string packageName;
    std::string uiName;
    std::unique_ptr<::UIWindow> UIWindow;
};
