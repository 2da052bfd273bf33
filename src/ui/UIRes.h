#pragma once
// One entry of the window registry: where the window's layout lives and the one window object
// that presents it (held here while hidden, by the stage while it shows; created at
// registration, reused for every showing).
#include <memory>
#include <string>

#include "gui/WindowSlot.h"
#include "ui/UIId.h"
#include "ui/UIType.h"
#include "ui/UIWindow.h"

struct UIRes {
    UIId uiId = UIId::None;
    UIType uiType = UIType::Base;
    std::string packagePath;  // "kite/" + packageName
    std::string packageName;
    std::string uiName;
    gui::WindowSlot<::UIWindow> UIWindow;
};
