// Receipts signed by the simulated store's key verify against the public key the game holds;
// anything altered, signed by another key or naming another product does not.
#include <gtest/gtest.h>
#include "BuildPaths.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "sdk/services/ReceiptSigner.h"
#include "sdk/services/ReceiptValidator.h"
#include "sdk/services/SimStore.h"

namespace services {
namespace {

// Two different seeds give two signers, so a receipt from one can be held against the public key
// of the other.
const ReceiptSigner::Seed kSeed{1, 2, 3};
const ReceiptSigner::Seed kOtherSeed{9, 9, 9};

// Replaces one top-level field and writes the receipt out again. The other fields keep their
// values, so a changed Payload still carries the Signature made for the old one.
std::string Tampered(const std::string& receipt, const std::string& field,
                     const std::string& value) {
    auto doc = nlohmann::json::parse(receipt);
    doc[field] = value;
    return doc.dump();
}

TEST(ReceiptTest, SignedReceiptVerifiesAndEveryForgeryFails) {
    ReceiptSigner signer(kSeed);
    ReceiptSigner other(kOtherSeed);
    const std::string key = signer.PublicKeyHex();
    const std::string good = signer.Sign("tessa.noads", "t-1", "2024-01-15T12:00:00Z");
    const ReceiptCheck valid = ReceiptValidator::Validate(good, "tessa.noads", key);
    // The cases below are mostly altered copies of this receipt, so their refusal means something
    // only if the original is accepted.
    ASSERT_TRUE(valid.valid);
    EXPECT_EQ(valid.transactionId, "t-1");  // as signed, for crediting each one once

    const std::string payload = nlohmann::json::parse(good)["Payload"];
    std::string cheaper = payload;
    // The payload is text inside the receipt, so the id is swapped in place, 11 characters for 11.
    // That case then asks for "tessa.xoads", the id the payload now names, which leaves the
    // signature as the reason to refuse it.
    cheaper.replace(cheaper.find("tessa.noads"), 11, "tessa.xoads");
    struct Case {
        const char* what;
        std::string receipt, product, key;
        bool keyUnusable;  // a configuration error rather than a refused receipt
    } cases[] = {
        {"other key", other.Sign("tessa.noads", "t-1", "x"), "tessa.noads", key, false},
        {"payload changed", Tampered(good, "Payload", cheaper), "tessa.xoads", key, false},
        {"receipt of another product", good, "tessa.monthcard", key, false},
        {"signature garbage", Tampered(good, "Signature", "AAAA"), "tessa.noads", key, false},
        {"another store", Tampered(good, "Store", "OtherStore"), "tessa.noads", key, false},
        {"unsigned transaction changed", Tampered(good, "TransactionID", "t-2"), "tessa.noads", key,
         false},
        {"no transaction", signer.Sign("tessa.noads", "", "x"), "tessa.noads", key, false},
        {"not json", "receipt", "tessa.noads", key, false},
        {"empty", "", "tessa.noads", key, false},
        {"no key", good, "tessa.noads", "", true},
        {"key not hex", good, "tessa.noads", std::string(64, 'z'), true},
        {"key too short", good, "tessa.noads", key.substr(2), true},
    };
    // The "no transaction" receipt is properly signed and is refused for its empty id. "Key too
    // short" drops two hex digits, one byte, from the real key.
    for (const Case& c : cases) {
        const ReceiptCheck check = ReceiptValidator::Validate(c.receipt, c.product, c.key);
        EXPECT_FALSE(check.valid) << c.what;
        // Tells a key that cannot be used, as in the last three cases, from a receipt that is
        // refused under a good key.
        EXPECT_EQ(check.keyUnusable, c.keyUnusable) << c.what;
        EXPECT_FALSE(check.error.empty()) << c.what;
    }
}

TEST(ReceiptTest, TheGamesSettingHoldsThePublicKeyOfTheSimulatedStore) {
    std::ifstream in(TESSA_SOURCE_ASSETS "/sdk/sdk_settings.json");
    std::stringstream text;
    // A settings file that cannot be opened leaves the text empty, and parsing that throws, which
    // fails the test.
    text << in.rdbuf();
    const auto doc = nlohmann::json::parse(text.str());
    // The setting and the simulated store's key must change together.
    EXPECT_EQ(doc["StorePublicKey"], SimStore::TestPublicKeyHex());
}

}  // namespace
}  // namespace services
