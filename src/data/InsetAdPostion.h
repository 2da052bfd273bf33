#pragma once
// Where an interstitial ad is asked for.
enum class InsetAdPostion : int {
    Main = 0,       // a level tap on the main screen
    Game = 1,       // the game screen's home button
    WaitTouch = 2,  // a minute without touches (the window manager's idle check)
    GameNext = 3,   // the game screen's next button
};
