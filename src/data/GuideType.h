#pragma once
// Steps of the first-time guide, in the order the player meets them.
enum class GuideType : int {
    MainStep = 0,   // main screen: the first level item
    GameStep = 1,   // the first game screen
    GameClear = 2,  // the "next" pointer after the first clear
    End = 3,        // no guide any more
};
