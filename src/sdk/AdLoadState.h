#pragma once
// Load state of an ad slot (and, with the same values, of the purchase service's connection).
#include <string>

enum class AdLoadState : int { None = 0, Loading = 1, LoadSuccess = 2, LoadFailed = 3 };

inline std::string ToString(AdLoadState state) {
    switch (state) {
        case AdLoadState::None:
            return "None";
        case AdLoadState::Loading:
            return "Loading";
        case AdLoadState::LoadSuccess:
            return "LoadSuccess";
        case AdLoadState::LoadFailed:
            return "LoadFailed";
    }
    return std::to_string(static_cast<int>(state));
}
