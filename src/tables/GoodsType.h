#pragma once
// What a shop article gives (TableGoods::GoodsType).
namespace Table {

enum class GoodsType : int {
    NoAd = 1,
    Diamond = 2,
    MonthCard = 3,
};

}  // namespace Table
