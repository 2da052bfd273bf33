#pragma once
// The desktop's in-app purchase service. Products and prices come from the asset "sdk/store"
// ({"products":[{"productId","price","currency","showPrice","title","desc"}]}); a configured
// product missing there is listed as not purchasable. Start-up answers after kInitSeconds
// (offline: PurchasingUnavailable; nothing purchasable: NoProductsAvailable). A purchase opens
// the PurchaseDialog: "Buy" reports the purchase with a receipt signed by the simulator's test
// key (ReceiptSigner), "Cancel" fails with UserCancelled, the test buttons with the reason they
// name; a forged receipt is signed by another key. InjectFailure / InjectForgedReceipt make the
// next "Buy" fail the same way (scripts and tests). Transaction ids are
// "sim-<UTC second>-<random id of this store>-<n>", so no two runs or machines share one.
#include <optional>
#include <string>

#include <functional>
#include <memory>

#include "sdk/services/PurchaseDialog.h"
#include "sdk/services/PurchaseService.h"
#include "sdk/services/ReceiptSigner.h"

namespace services {

class SimStore : public PurchaseService, public StoreController, public ExtensionProvider {
  public:
    static constexpr float kInitSeconds = 0.5f;
    // The public half of the simulator's test signing key (what the game's setting must hold).
    static std::string TestPublicKeyHex();

    SimStore();

    void Initialize(StoreListener* listener, const ConfigurationBuilder& builder) override;
    void Detach(StoreListener* listener) override;
    const ProductCollection& products() const override { return _products; }
    void InitiatePurchase(const Product* product) override;

    void InjectFailure(PurchaseFailureReason reason) { _injected = reason; }
    void InjectForgedReceipt() { _forgeNext = true; }

  private:
    void FinishInitialize(const ConfigurationBuilder& builder);
    void Answer(const std::string& productId, PurchaseDialog::Choice choice);
    // Runs fn only while this store exists and a listener is attached (answers may outlive
    // both).
    std::function<void()> Guarded(std::function<void()> fn) const;
    void Fail(const std::string& productId, PurchaseFailureReason reason);
    void Complete(const std::string& productId, bool forged);

    StoreListener* _listener = nullptr;
    ProductCollection _products;
    bool _purchasing = false;
    const std::string _runId;  // random, so ids differ between runs started in the same second
    int _transactions = 0;
    std::optional<PurchaseFailureReason> _injected;
    bool _forgeNext = false;
    std::shared_ptr<int> _token = std::make_shared<int>(0);
};

}  // namespace services
