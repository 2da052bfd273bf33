#pragma once
// Kinds of the common pop-up; the value is also the page of its controller "State".
enum class PopState : int {
    confirm = 0,    // a question with yes and no
    tip = 1,        // a message with one button
    reward = 2,     // a reward notice
    rewardTip = 3,  // a message with a diamond figure
    wait = 4,       // a timed message that closes itself
    likeTip = 5,    // presented like reward
};
