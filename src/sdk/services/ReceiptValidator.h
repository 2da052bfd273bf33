#pragma once
// Checks a store receipt (see ReceiptSigner) against the store's public key: the text must be a
// receipt, its signature must verify over the payload, and the payload must name the product
// that was reported as purchased.
//
//   auto check = services::ReceiptValidator::Validate(product.receipt, product.definition.id,
//                                                     publicKeyHex);
//   if (!check.valid) LogError(check.error);
#include <string>

namespace services {

struct ReceiptCheck {
    bool valid = false;
    std::string error;  // why it failed (empty when valid)
};

class ReceiptValidator {
  public:
    static ReceiptCheck Validate(const std::string& receipt, const std::string& productId,
                                 const std::string& publicKeyHex);
};

}  // namespace services
