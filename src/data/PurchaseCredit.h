#pragma once
// The credit of one verified store transaction (PaySDK::CreditGoods): the goods are credited
// once, and a transaction the bag already holds credits nothing. Either way the record is then
// made durable before the answer. Apart from the record's entry points (NetUtils), which the
// bag and the levels call themselves.
//
//   PaySDK::I().CreditGoods = &PurchaseCredit::Credit;
#include <string>

#include "sdk/CreditResult.h"
#include "tables/TableGoods.h"

class PurchaseCredit {
  public:
    static CreditResult Credit(const Table::TableGoods& goods, const std::string& transactionId);
};
