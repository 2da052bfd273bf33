#pragma once
// Callbacks with one boxed argument. An empty std::any is null; ad answers are a boxed bool
// (std::any(true) when the reward was earned).
#include <any>
#include <functional>

using UICallBack = std::function<void(const std::any&)>;
using VideoCallBack = std::function<void(const std::any&)>;

// Whether an ad answer says the reward was earned (anything but a boxed true says no).
inline bool RewardEarned(const std::any& answer) {
    const bool* earned = std::any_cast<bool>(&answer);
    return earned && *earned;
}
