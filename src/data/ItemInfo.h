#pragma once
// One goods entry of the bag: the goods' ProductId, its kind, the amount owned (days for a
// month card) and when the entry was made.
#include "core/DateTime.h"
#include "tables/GoodsType.h"

struct ItemInfo {
    int id = 0;
    Table::GoodsType type = Table::GoodsType::NoAd;
    int num = 0;
    QCore::DateTime getTimes;
};
