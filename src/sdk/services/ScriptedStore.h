#pragma once
// A scriptable stand-in for the purchase service (unit tests): the test answers the start-up
// with products of its choice and completes or fails each purchase.
//
//   auto& store = services::PlatformServices::Install<services::ScriptedStore>();
//   store.CompleteInit({store.MakeProduct("tessa.noads", 2.99, "$2.99")});
//   ... store.purchases.back() is the product id the game started buying
//   store.CompletePurchase("tessa.noads", receipt);   // ProcessPurchase
//   store.FailPurchase("tessa.noads", services::PurchaseFailureReason::UserCancelled);
#include <string>
#include <vector>

#include "sdk/services/PurchaseService.h"

namespace services {

class ScriptedStore : public PurchaseService, public StoreController, public ExtensionProvider {
  public:
    void Initialize(StoreListener* listener, const ConfigurationBuilder& builder) override;
    void Detach(StoreListener* listener) override;
    StoreListener* listener() const { return _listener; }
    const ProductCollection& products() const override { return _products; }
    void InitiatePurchase(const Product* product) override;

    static Product MakeProduct(const std::string& id, double price, const std::string& showPrice,
                               bool available = true);
    void CompleteInit(std::vector<Product> products);
    void FailInit(InitializationFailureReason reason);
    // Reports a purchase of `productId` (listed or not) with that receipt; returns the answer
    // (Pending when no one listens).
    PurchaseProcessingResult CompletePurchase(const std::string& productId,
                                              const std::string& receipt);
    void FailPurchase(const std::string& productId, PurchaseFailureReason reason);
    // Reports a purchase that names no product at all.
    PurchaseProcessingResult CompleteWithoutProduct();

    int initCount = 0;
    ConfigurationBuilder lastConfiguration;
    std::vector<std::string> purchases;  // ids passed to InitiatePurchase, in order

  private:
    StoreListener* _listener = nullptr;
    ProductCollection _products;
    Product _unlisted;  // a reported purchase of a product the store does not list
};

}  // namespace services
