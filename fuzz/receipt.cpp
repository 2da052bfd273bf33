// Purchase receipts. A receipt signed in the harness is changed as the input says (bytes
// overwritten, inserted or cut) and validated; so is the input itself, as a whole receipt. Only
// the signed receipt may ever pass: one that validates with any member changed, or that credits
// another product or transaction, aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/services/ReceiptSigner.h"
#include "sdk/services/ReceiptValidator.h"

namespace {

const std::string Product = "tessa.diamond.60";
const std::string Transaction = "GPA.3312-0417-5521-90876";

const services::ReceiptSigner& Signer() {
    static const services::ReceiptSigner signer(services::ReceiptSigner::Seed{7, 1, 2, 3});
    return signer;
}

const std::string& Genuine() {
    static const std::string receipt = Signer().Sign(Product, Transaction, "2024-01-15T12:00:00Z");
    return receipt;
}

// A member's text, or nothing when it is missing or not text.
std::string Member(const std::string& receipt, const char* member) {
    const auto doc = nlohmann::json::parse(receipt, nullptr, false);
    if (!doc.is_object() || !doc.contains(member) || !doc[member].is_string())
        return {};
    return doc[member].get<std::string>();
}

// Whether the receipt says what the genuine one says (its layout and escapes may differ).
bool SaysTheSame(const std::string& receipt) {
    for (const char* member : {"Store", "TransactionID", "Payload", "Signature"})
        if (Member(receipt, member) != Member(Genuine(), member))
            return false;
    return true;
}

// Each 3-byte step of the input: an operation, a position in the receipt and a byte.
std::string Mutate(std::string receipt, const std::uint8_t* bytes, std::size_t size) {
    for (std::size_t i = 0; i + 3 <= size; i += 3) {
        const std::size_t at =
            (std::size_t(bytes[i + 1]) * 7 + bytes[i] / 3) % (receipt.size() + 1);
        const char c = static_cast<char>(bytes[i + 2]);
        switch (bytes[i] % 3) {
            case 0:
                if (at < receipt.size())
                    receipt[at] = c;
                break;
            case 1:
                receipt.insert(receipt.begin() + at, c);
                break;
            default:
                if (at < receipt.size())
                    receipt.erase(at, 1 + c % 4);
        }
    }
    return receipt;
}

void Check(const std::string& receipt, const char* what) {
    const auto check =
        services::ReceiptValidator::Validate(receipt, Product, Signer().PublicKeyHex());
    if (check.keyUnusable)
        std::abort();
    if (!check.valid)
        return;
    if (!SaysTheSame(receipt) || check.transactionId != Transaction) {
        std::fprintf(stderr, "forged receipt accepted (%s):\n%s\n", what, receipt.c_str());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    Check(Mutate(Genuine(), bytes, size), "changed");
    Check(std::string(reinterpret_cast<const char*>(bytes), size), "as given");
    // The genuine receipt never pays for another product.
    if (size > 0 && services::ReceiptValidator::Validate(Genuine(), Product + char(bytes[0]),
                                                         Signer().PublicKeyHex())
                        .valid)
        std::abort();
    return 0;
}
