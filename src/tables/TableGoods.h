#pragma once
// One shop article ("data/TableGoods"): how it is paid for, what it gives, its texts and its
// product id at the purchase service.
#include <nlohmann/json_fwd.hpp>

#include <string>

#include "tables/ITableData.h"

namespace Table {

class TableGoods : public ITableData {
  public:
    static constexpr const char* TableName = "TableGoods";
    static TableGoods FromJson(const nlohmann::json& obj);

    int ProductId = 0;         // article id; id of the bag item a purchase creates
    int BuyType = 0;           // GoodsBuy
    int GoodsType = 0;         // Table::GoodsType
    std::string Tip;           // text key of the title, formatted with Quantity as {0}
    int Quantity = 0;          // diamonds of a Diamond article, else count added to the bag item
    std::string Unlock;        // text key of a Cash article's price label
    std::string AppStoreID;    // not read
    std::string GooglePlayId;  // product id at the purchase service (Cash articles)
    int EffectValue = 0;       // diamonds of the month card's daily reward
};

}  // namespace Table
