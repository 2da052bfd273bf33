#pragma once
// A store product that matched a goods record: the record and the store's metadata for it.
// Read-only after construction.
#include <string>

#include "sdk/services/PurchaseService.h"
#include "tables/TableGoods.h"

class IAPGoods {
  public:
    IAPGoods(const Table::TableGoods& cfg, const services::ProductMetadata& metadata)
        : _cfg(&cfg), _metadata(metadata) {}

    const std::string& productId() const { return _cfg->GooglePlayId; }
    const Table::TableGoods& cfg() const { return *_cfg; }
    double price() const { return _metadata.localizedPrice; }
    const std::string& title() const { return _metadata.localizedTitle; }
    const std::string& currency() const { return _metadata.isoCurrencyCode; }
    const std::string& desc() const { return _metadata.localizedDescription; }
    const std::string& showPrice() const { return _metadata.localizedPriceString; }

  private:
    const Table::TableGoods* _cfg;
    services::ProductMetadata _metadata;
};
