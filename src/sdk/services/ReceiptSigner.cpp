/*
 * Derives an Ed25519 key pair from a seed and uses it to sign purchase receipts. The same seed
 * gives the same pair, so a public key handed out earlier still fits.
 */
#include "sdk/services/ReceiptSigner.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

namespace services {

ReceiptSigner::ReceiptSigner(const Seed& seed) {
    // sodium_init returns 1 when the library is already initialised, so only a negative result is
    // a failure.
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
    crypto_sign_seed_keypair(_publicKey.data(), _secretKey.data(), seed.data());
}

ReceiptSigner::~ReceiptSigner() {
    // Unlike a plain memset, this wipe is not optimised away.
    sodium_memzero(_secretKey.data(), _secretKey.size());
}

std::string ReceiptSigner::Sign(const std::string& productId, const std::string& transactionId,
                                const std::string& purchaseTime) const {
    nlohmann::ordered_json payload{
        {"productId", productId}, {"transactionId", transactionId}, {"purchaseTime", purchaseTime}};
    // Signed and embedded as this one string: dumping the payload again could change its bytes and
    // break the signature.
    const std::string text = payload.dump();
    std::array<unsigned char, crypto_sign_BYTES> sig{};
    crypto_sign_detached(sig.data(), nullptr, reinterpret_cast<const unsigned char*>(text.data()),
                         text.size(), _secretKey.data());
    // The length includes the terminator: 64 signature bytes take 88 characters plus one.
    std::vector<char> b64(sodium_base64_ENCODED_LEN(sig.size(), sodium_base64_VARIANT_ORIGINAL));
    sodium_bin2base64(b64.data(), b64.size(), sig.data(), sig.size(),
                      sodium_base64_VARIANT_ORIGINAL);
    nlohmann::ordered_json receipt{{"Store", StoreName},
                                   {"TransactionID", transactionId},
                                   {"Payload", text},
                                   {"Signature", std::string(b64.data())}};
    return receipt.dump();
}

std::string ReceiptSigner::PublicKeyHex() const {
    std::vector<char> hex(_publicKey.size() * 2 + 1);
    sodium_bin2hex(hex.data(), hex.size(), _publicKey.data(), _publicKey.size());
    return hex.data();
}

}  // namespace services
