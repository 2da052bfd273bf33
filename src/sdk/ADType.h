#pragma once
// The kind of an ad slot (no banner slot exists in this game).
#include <string>

enum class ADType : int { None = 0, Banner = 1, Video = 2, Interstitial = 3 };

inline std::string ToString(ADType type) {
    switch (type) {
        case ADType::None:
            return "None";
        case ADType::Banner:
            return "Banner";
        case ADType::Video:
            return "Video";
        case ADType::Interstitial:
            return "Interstitial";
    }
    return std::to_string(static_cast<int>(type));
}
