#pragma once
// Event names of the action responses. The guide step's response also travels under NetAddAD.
#include <string>

struct NetEvent {
    static inline const std::string NetUnlockGame = "NetUnlockGame";
    static inline const std::string NetClearGame = "NetClearGame";
    static inline const std::string NetBuyGoods = "NetBuyGoods";
    static inline const std::string NetAddAD = "NetAddAD";
};
