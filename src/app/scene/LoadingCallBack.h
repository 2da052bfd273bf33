#pragma once
// Told when the loading steps are done; `completed` is true when they ran to their end.
#include <functional>

using LoadingCallBack = std::function<void(bool completed)>;
