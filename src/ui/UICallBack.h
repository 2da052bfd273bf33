#pragma once
// Callbacks with one boxed argument. An empty std::any is null; ad answers are a boxed bool
// (std::any(true) when the reward was earned).
#include <any>
#include <functional>

using UICallBack = std::function<void(const std::any&)>;
using VideoCallBack = std::function<void(const std::any&)>;
