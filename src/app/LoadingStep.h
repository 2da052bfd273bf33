#pragma once
// The loading window's step machine (LoadingUI::Update).
enum class LoadingStep : int {
    None = 0,
    StartLoadSource = 1,
    WaitingLoadResource = 2,
    StartLogin = 3,
    WaitingLogin = 4,
    StartEnterMap = 5,
    WaitingEnterMap = 6,
    AllEnd = 7,
};
