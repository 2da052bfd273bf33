/*
 * Checks a receipt in stages and stops at the first that fails: library and key, outer JSON, store
 * name, signature, then the signed payload. The payload is parsed only once its signature has
 * verified. Key and library problems set keyUnusable, so a caller can tell them from a refused
 * receipt.
 */
#include "sdk/services/ReceiptValidator.h"

#include <sodium.h>

#include <array>

#include <nlohmann/json.hpp>

#include "engine/JsonDepth.h"
#include "sdk/services/ReceiptSigner.h"

namespace services {

namespace {

ReceiptCheck Fail(const std::string& why) {
    return {false, false, why, {}};
}

ReceiptCheck KeyUnusable(const std::string& why) {
    return {false, true, why, {}};
}

// The length test comes first: 32 key bytes need exactly 64 digits. With no ignore set given, a
// separator such as a space or colon makes decoding fail.
bool DecodeKey(const std::string& hex, std::array<unsigned char, crypto_sign_PUBLICKEYBYTES>& key) {
    size_t len = 0;
    return hex.size() == key.size() * 2 &&
           sodium_hex2bin(key.data(), key.size(), hex.data(), hex.size(), nullptr, &len, nullptr) ==
               0 &&
           len == key.size();
}

// Input that decodes to fewer than 64 bytes is refused too, since the verification below reads a
// full signature.
bool DecodeSignature(const std::string& b64, std::array<unsigned char, crypto_sign_BYTES>& sig) {
    size_t len = 0;
    return sodium_base642bin(sig.data(), sig.size(), b64.data(), b64.size(), nullptr, &len, nullptr,
                             sodium_base64_VARIANT_ORIGINAL) == 0 &&
           len == sig.size();
}

}  // namespace

ReceiptCheck ReceiptValidator::Validate(const std::string& receipt, const std::string& productId,
                                        const std::string& publicKeyHex) {
    if (sodium_init() < 0)
        return KeyUnusable("libsodium could not be initialised");
    std::array<unsigned char, crypto_sign_PUBLICKEYBYTES> key{};
    if (!DecodeKey(publicKeyHex, key))
        return KeyUnusable("the store's public key is not 64 hex digits");
    // Depth is checked before parsing, so text that nests too deeply never reaches the parser.
    if (engine::JsonDepth::Check(receipt))
        return Fail("not a store receipt");
    const auto doc = nlohmann::json::parse(receipt, nullptr, false);
    // Parsing without exceptions yields a discarded value on bad text, which is not an object and
    // fails here. Each contains() must precede its [], because reading a missing key of a const
    // json is undefined.
    if (!doc.is_object() || !doc.contains("Payload") || !doc["Payload"].is_string() ||
        !doc.contains("Signature") || !doc["Signature"].is_string())
        return Fail("not a store receipt");
    if (!doc.contains("Store") || doc["Store"] != ReceiptSigner::StoreName)
        return Fail("the receipt is from another store");
    // The signature covers these exact bytes, so the string is verified as it stands, not rebuilt
    // from parsed JSON.
    const std::string payload = doc["Payload"].get<std::string>();
    std::array<unsigned char, crypto_sign_BYTES> sig{};
    if (!DecodeSignature(doc["Signature"].get<std::string>(), sig))
        return Fail("the receipt's signature is not readable");
    if (crypto_sign_verify_detached(sig.data(),
                                    reinterpret_cast<const unsigned char*>(payload.data()),
                                    payload.size(), key.data()) != 0)
        return Fail("the receipt's signature does not verify");
    // A payload nested too deeply becomes a null json, which the object test below refuses.
    const auto body = engine::JsonDepth::Check(payload)
                          ? nlohmann::json()
                          : nlohmann::json::parse(payload, nullptr, false);
    if (!body.is_object() || !body.contains("productId") || body["productId"] != productId)
        return Fail("the receipt is for another product");
    if (!body.contains("transactionId") || !body["transactionId"].is_string() ||
        body["transactionId"].get<std::string>().empty())
        return Fail("the receipt names no transaction");
    // The unsigned copy must not tell another story than the signed one.
    if (!doc.contains("TransactionID") || doc["TransactionID"] != body["transactionId"])
        return Fail("the receipt's transaction is not the signed one");
    // Reports the id from the signed payload.
    return {true, false, {}, body["transactionId"].get<std::string>()};
}

}  // namespace services
