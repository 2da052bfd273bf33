#pragma once
// Signs purchase receipts with Ed25519 (libsodium), as a store's server does. A receipt is a
// JSON text:
//   {"Store":"TessaSimStore","TransactionID":"...","Payload":"<JSON text>","Signature":"<base64>"}
// where Payload is {"productId","transactionId","purchaseTime"} and Signature is the detached
// signature of the Payload's bytes. ReceiptValidator checks them with the public key.
#include <array>
#include <string>

namespace services {

class ReceiptSigner {
  public:
    static inline const std::string StoreName = "TessaSimStore";
    using Seed = std::array<unsigned char, 32>;

    // The key pair derived from `seed`.
    explicit ReceiptSigner(const Seed& seed);
    ~ReceiptSigner();
    ReceiptSigner(const ReceiptSigner&) = delete;
    ReceiptSigner& operator=(const ReceiptSigner&) = delete;

    std::string Sign(const std::string& productId, const std::string& transactionId,
                     const std::string& purchaseTime) const;
    // The public key as 64 lowercase hex digits.
    std::string PublicKeyHex() const;

  private:
    std::array<unsigned char, 32> _publicKey{};
    std::array<unsigned char, 64> _secretKey{};
};

}  // namespace services
