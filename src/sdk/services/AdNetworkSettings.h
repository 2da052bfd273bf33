#pragma once
// How the simulated ad network behaves. Values come from the asset "sdk/adnetwork" (a JSON
// object), then from the command line (`--ads fill=0.9,latency=1.5`), later ones winning.
//
//   fill          chance that a load is filled (else it fails with "No fill.")       0..1
//   latency       seconds until a load answers
//   timeout       chance that a load answers only after `slow` seconds               0..1
//   slow          seconds of such a slow answer (beyond the game's load time limit)
//   showfail      chance that showing a loaded ad fails                              0..1
//   video         length of a rewarded video, seconds (the reward is earned at its end)
//   skip          seconds after which a rewarded video may be skipped (no reward)
//   interstitial  seconds until an interstitial's close button appears
#include <string>

namespace services {

struct AdNetworkSettings {
    double fill = 0.9;
    double latency = 1.5;
    double timeout = 0.0;
    double slow = 8.0;
    double showfail = 0.0;
    double video = 15.0;
    double skip = 3.0;
    double interstitial = 5.0;

    // Applies "key=value,key=value". Throws std::invalid_argument naming the bad item (unknown
    // key, not a number, out of range); nothing is changed then.
    void Apply(const std::string& text);
    // Applies the members of a JSON object (the same keys, numbers). Throws like Apply.
    void ApplyJson(const std::string& text);

    // The settings file, then the command line given to SetCommandLine. A bad file is logged and
    // left out.
    static AdNetworkSettings Load();
    // Validated by Apply first (throws on a bad setting).
    static void SetCommandLine(const std::string& text);
};

}  // namespace services
