#pragma once
// The show parameter of the common pop-up (UIId::Pop): its kind, its text (already localized
// by the UIManager shortcuts) with the key it came from, a diamond figure, and the answer
// callback with its parameter.
//   UIManager::I().ShowUI(UIId::Pop, std::any(PopInfo{...}));
#include <any>
#include <string>

#include "ui/PopState.h"
#include "ui/UICallBack.h"

struct PopInfo {
    PopState state = PopState::tip;
    std::string title;
    int diamond = 0;
    std::any param;       // handed to callback when the player confirms
    UICallBack callback;  // may be empty
    std::string key;  // the text's key when it has one: it tells done, cancelled and notes apart
};
