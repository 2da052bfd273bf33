/*
 * Plays the store with the test in charge: Initialize only remembers the listener and
 * configuration, and the test then triggers the answers, which reach the listener directly within
 * the same call.
 */
#include "sdk/services/ScriptedStore.h"

namespace services {

void ScriptedStore::Initialize(StoreListener* listener, const ConfigurationBuilder& builder) {
    ++initCount;
    _listener = listener;
    lastConfiguration = builder;
}

void ScriptedStore::Detach(StoreListener* listener) {
    // Only the current listener can detach itself, so a late call from an earlier one does not cut
    // off its successor.
    if (_listener == listener)
        _listener = nullptr;
}

void ScriptedStore::InitiatePurchase(const Product* product) {
    purchases.push_back(product ? product->definition.id : std::string());
}

Product ScriptedStore::MakeProduct(const std::string& id, double price,
                                   const std::string& showPrice, bool available) {
    Product p;
    p.definition = {id, ProductType::Consumable};
    p.metadata = {showPrice, id + " title", id + " description", "USD", price};
    p.availableToPurchase = available;
    return p;
}

void ScriptedStore::CompleteInit(std::vector<Product> products) {
    // Stored before the callback, so the listener can already find the products through
    // products().
    _products.all = std::move(products);
    _listener->OnInitialized(this, this);
}

void ScriptedStore::FailInit(InitializationFailureReason reason) {
    _listener->OnInitializeFailed(reason);
}

PurchaseProcessingResult ScriptedStore::CompletePurchase(const std::string& productId,
                                                         const std::string& receipt) {
    Product* p = _products.WithID(productId);
    if (!p) {
        // Kept in a member so the pointer stays valid after this call; the next unlisted purchase
        // overwrites it.
        _unlisted = MakeProduct(productId, 0, "");
        p = &_unlisted;
    }
    // Numbered by purchases started: after two InitiatePurchase calls the id is "scripted-2", and
    // completing again without a third call repeats it.
    p->transactionID = "scripted-" + std::to_string(purchases.size());
    p->receipt = receipt;
    return _listener ? _listener->ProcessPurchase({p}) : PurchaseProcessingResult::Pending;
}

PurchaseProcessingResult ScriptedStore::CompleteWithoutProduct() {
    return _listener ? _listener->ProcessPurchase({nullptr}) : PurchaseProcessingResult::Pending;
}

void ScriptedStore::FailPurchase(const std::string& productId, PurchaseFailureReason reason) {
    if (_listener)
        _listener->OnPurchaseFailed(_products.WithID(productId), reason);
}

}  // namespace services
