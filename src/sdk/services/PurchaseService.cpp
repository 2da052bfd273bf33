/*
 * Turns the purchase enums into their names, finds products by id and collects the product list
 * for start-up. The name tables are indexed by enum value, so their order must follow the enums;
 * at() throws std::out_of_range for a value beyond the table.
 */
#include "sdk/services/PurchaseService.h"

#include <array>

namespace services {

std::string ToString(ProductType type) {
    static const std::array<const char*, 3> names{"Consumable", "NonConsumable", "Subscription"};
    return names.at(static_cast<size_t>(type));
}

std::string ToString(InitializationFailureReason reason) {
    static const std::array<const char*, 3> names{"PurchasingUnavailable", "NoProductsAvailable",
                                                  "AppNotKnown"};
    return names.at(static_cast<size_t>(reason));
}

std::string ToString(PurchaseFailureReason reason) {
    static const std::array<const char*, 8> names{
        "PurchasingUnavailable", "ExistingPurchasePending",
        "ProductUnavailable",    "SignatureInvalid",
        "UserCancelled",         "PaymentDeclined",
        "DuplicateTransaction",  "Unknown"};
    return names.at(static_cast<size_t>(reason));
}

// The pointer leads into the vector `all`, so adding or removing products can invalidate it. With
// duplicate ids the first one is returned.
const Product* ProductCollection::WithID(const std::string& id) const {
    for (const Product& p : all)
        if (p.definition.id == id)
            return &p;
    return nullptr;
}

Product* ProductCollection::WithID(const std::string& id) {
    for (Product& p : all)
        if (p.definition.id == id)
            return &p;
    return nullptr;
}

// Appends without looking for duplicates, and returns the builder so that calls can be chained.
ConfigurationBuilder& ConfigurationBuilder::AddProduct(const std::string& id, ProductType type) {
    products.push_back({id, type});
    return *this;
}

}  // namespace services
