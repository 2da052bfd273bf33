#pragma once
// What crediting the goods of one verified store transaction came to (PaySDK::CreditGoods).
// Only a durable answer lets the store consume the purchase.
enum class CreditResult : int {
    Credited = 0,         // credited now and stored durably
    AlreadyCredited = 1,  // that transaction was credited before; nothing added, stored durably
    NotDurable = 2,       // the record could not be made durable; the store must deliver again
};
