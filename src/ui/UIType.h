#pragma once
// Window types. The type decides a window's drawing order (UIManagerBase::GetSortOrderByType),
// what showing it hides (Base hides Base, Normal and Pop; Normal hides the other Normal and Pop
// windows) and how the back key treats it.
enum class UIType : int {
    Base = 0,    // the loading screen
    Normal = 1,  // full-screen screens; they form the history
    Pop = 2,     // dialogs over a full screen, stacked by the pop-up count
    Tip = 3,
    Top = 4,
    Bg = 5,
    Click = 6,  // the click-effect layer
};
