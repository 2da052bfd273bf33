#pragma once
// Checks a store receipt (see ReceiptSigner) against the store's public key: the text must be a
// receipt of our store, its signature must verify over the payload, the payload must name the
// product that was reported as purchased and its transaction, and the receipt's own
// "TransactionID" must be that transaction. A missing or malformed key checks
// nothing: that is a configuration error (keyUnusable), not a refused receipt.
//
//   auto check = services::ReceiptValidator::Validate(product.receipt, product.definition.id,
//                                                     publicKeyHex);
//   if (!check.valid) LogError(check.error);
#include <string>

namespace services {

struct ReceiptCheck {
    bool valid = false;
    bool keyUnusable = false;   // nothing could be checked
    std::string error;          // why it failed (empty when valid)
    std::string transactionId;  // of a valid receipt, as signed
};

class ReceiptValidator {
  public:
    static ReceiptCheck Validate(const std::string& receipt, const std::string& productId,
                                 const std::string& publicKeyHex);
};

}  // namespace services
