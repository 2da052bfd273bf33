#pragma once
// The game screen's flash-light effect, run by the puzzle before the burst; it must call the
// given callback when its effect is done.
#include <functional>

#include "core/QEventCallback.h"

using FlashLightShow = std::function<void(QCore::QEventCallback0)>;
