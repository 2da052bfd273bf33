#pragma once
// Response of the buy and use-goods actions ("NetBuyGoods"): a copy of the goods record.
#include <optional>

#include "data/NetMessageBase.h"
#include "tables/TableGoods.h"

class S2CBuyGameResponse : public NetMessageBase {
  public:
    nlohmann::ordered_json ToJsonObject() const override;
    void ReadJson(const nlohmann::json& obj) override;

    std::optional<Table::TableGoods> goods;  // absent: written as nothing
};
