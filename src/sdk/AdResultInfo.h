#pragma once
// How a rewarded video ended: the payload of "VideoClosed".
#include <string>

struct AdResultInfo {
    bool success = false;  // the reward was earned
    std::string adSource;  // short name of the mediation adapter that delivered the ad
};
