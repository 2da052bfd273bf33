#pragma once
// The in-app purchase service as the game reaches it: a configuration of products, start-up with
// a listener, the store's product collection with metadata, purchases and their four listener
// callbacks. Every callback arrives on the main thread.
//
//   services::ConfigurationBuilder builder;
//   builder.AddProduct("tessa.noads", services::ProductType::Consumable);
//   services::PlatformServices::Store().Initialize(&listener, builder);
//   // listener.OnInitialized(controller, extensions) ... controller->InitiatePurchase(product);
//   // listener.ProcessPurchase(args) answers Complete to consume the purchase.
//
// A completed purchase carries a receipt signed by the store (see ReceiptValidator).
#include <string>
#include <vector>

namespace services {

enum class ProductType : int { Consumable = 0, NonConsumable = 1, Subscription = 2 };
std::string ToString(ProductType type);

enum class InitializationFailureReason : int {
    PurchasingUnavailable = 0,
    NoProductsAvailable = 1,
    AppNotKnown = 2
};
std::string ToString(InitializationFailureReason reason);

enum class PurchaseFailureReason : int {
    PurchasingUnavailable = 0,
    ExistingPurchasePending = 1,
    ProductUnavailable = 2,
    SignatureInvalid = 3,
    UserCancelled = 4,
    PaymentDeclined = 5,
    DuplicateTransaction = 6,
    Unknown = 7
};
std::string ToString(PurchaseFailureReason reason);

enum class PurchaseProcessingResult : int { Complete = 0, Pending = 1 };

struct ProductDefinition {
    std::string id;
    ProductType type = ProductType::Consumable;
};

struct ProductMetadata {
    std::string localizedPriceString;  // "$0.99"
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;  // "USD"
    double localizedPrice = 0;    // 0.99
};

struct Product {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool availableToPurchase = false;
    std::string transactionID;  // of the purchase being reported
    std::string receipt;        // signed receipt of the purchase being reported
};

class ProductCollection {
  public:
    std::vector<Product> all;
    // The product of that id, or null.
    const Product* WithID(const std::string& id) const;
    Product* WithID(const std::string& id);
};

class StoreController {
  public:
    virtual ~StoreController() = default;
    virtual const ProductCollection& products() const = 0;
    // Starts the purchase of a product of this collection; the answer is ProcessPurchase or
    // OnPurchaseFailed.
    virtual void InitiatePurchase(const Product* product) = 0;
};

// Store-specific extras (none are used by the game).
class ExtensionProvider {
  public:
    virtual ~ExtensionProvider() = default;
};

struct PurchaseEventArgs {
    const Product* purchasedProduct = nullptr;
};

class StoreListener {
  public:
    virtual ~StoreListener() = default;
    virtual void OnInitialized(StoreController* controller, ExtensionProvider* extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& e) = 0;
    virtual void OnPurchaseFailed(const Product* product, PurchaseFailureReason reason) = 0;
};

class ConfigurationBuilder {
  public:
    ConfigurationBuilder& AddProduct(const std::string& id, ProductType type);
    std::vector<ProductDefinition> products;
};

class PurchaseService {
  public:
    virtual ~PurchaseService() = default;
    // Connects to the store with these products; the listener must outlive the service's use
    // or detach first.
    virtual void Initialize(StoreListener* listener, const ConfigurationBuilder& builder) = 0;
    // Forgets `listener` when it is the one listening: no callback reaches it afterwards.
    virtual void Detach(StoreListener* listener) = 0;
};

}  // namespace services
