/*
 * Credits a store transaction once, keyed by its id, and flushes the record before answering.
 */
#include "data/PurchaseCredit.h"

#include "data/CompBag.h"
#include "data/LocalData.h"
#include "data/NetUtils.h"

CreditResult PurchaseCredit::Credit(const Table::TableGoods& goods,
                                    const std::string& transactionId) {
    CompBag& bag = LocalData::GetComp<CompBag>();
    const bool fresh = !bag.HasTransaction(transactionId);
    if (fresh) {
        bag.transactionIds.push_back(transactionId);  // in the same write as the credit
        NetUtils::BuyGoods(&goods);
    }
    // Runs for a known id too: an earlier call may have added it and then returned NotDurable.
    if (!LocalData::FlushNow())
        return CreditResult::NotDurable;
    return fresh ? CreditResult::Credited : CreditResult::AlreadyCredited;
}
