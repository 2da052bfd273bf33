#pragma once
// Callbacks. A UICallBack hears one boxed argument (an empty std::any is null; an interstitial's
// answer is a boxed bool). A rewarded video's answer is typed all the way from the ad slot to
// its asker: true when the reward was earned.
#include <any>
#include <functional>

using UICallBack = std::function<void(const std::any&)>;
using VideoCallBack = std::function<void(bool earned)>;
