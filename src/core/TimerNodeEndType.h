#pragma once
// What a countdown text shows once its time is up.
namespace QCore {

enum class TimerNodeEndType : int {
    DoNothing = 0,  // zero time, "0:00"
    Hide = 1,       // the text is hidden
    SetString = 2,  // the localized end string
};

}  // namespace QCore
