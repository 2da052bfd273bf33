#pragma once
// How a shop article is paid for (TableGoods::BuyType).
namespace Table {

enum class GoodsBuy : int {
    Cash = 1,     // in-app purchase
    WatchAd = 2,  // a rewarded video
};

}  // namespace Table
