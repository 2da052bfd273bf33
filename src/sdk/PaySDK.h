#pragma once
// The shop's door to the in-app purchase service, and the service's listener. It registers the
// cash goods of the goods table as consumable products, keeps the matching store products in
// goodsDic, starts purchases, and turns a completed purchase into the buy-goods action. It
// follows the network: offline it stays unconnected ("NetError" on Pay), online it connects.
// A scene singleton.
//
//   PaySDK::I().CreditGoods = [](const Table::TableGoods& g, const std::string& id) {...};
//   PaySDK::I().Init();                    // once, as the main screen opens
//   PaySDK::I().Pay(ChargeParam{101});     // a cash goods tapped
//
// A completed purchase is credited only when its receipt verifies against the store's public
// key (SDKSettings::StorePublicKey); a receipt that does not is logged, credits nothing and is
// answered like a store failure with the reason "SignatureInvalid". The store is told the
// purchase is complete only once its credit is durable (or was credited before): a missing or
// malformed key, or a record that could not be stored, leaves it pending, so the store
// delivers it again. A report that names no product credits nothing.
#include <any>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/QMonoSingleton.h"
#include "sdk/ChargeParam.h"
#include "sdk/CreditResult.h"
#include "sdk/IAPGoods.h"
#include "sdk/IAPState.h"
#include "sdk/services/PurchaseService.h"

class PaySDK : public QCore::QMonoSingleton<PaySDK>, public services::StoreListener {
  public:
    void Init();
    void Pay(const ChargeParam& param);
    // The store product of a goods id, or null (logged).
    const IAPGoods* GetGoods(int id) const;
    bool Initialized() const { return m_storeCtr && m_extensionProvider; }

    // Hands the goods of a verified purchase, with its signed transaction id, to the player
    // record, which credits each transaction once and stores it durably. Unset, a purchase is
    // logged and left pending with the store, which delivers it again.
    std::function<CreditResult(const Table::TableGoods&, const std::string& transactionId)>
        CreditGoods;

    void OnInitialized(services::StoreController* controller,
                       services::ExtensionProvider* extensions) override;
    void OnInitializeFailed(services::InitializationFailureReason reason) override;
    services::PurchaseProcessingResult ProcessPurchase(
        const services::PurchaseEventArgs& e) override;
    void OnPurchaseFailed(const services::Product* product,
                          services::PurchaseFailureReason reason) override;

    void OnNetChanged(const std::any& data);
    void OnDestroy() override;

    std::map<int, IAPGoods> goodsDic;
    services::StoreController* m_storeCtr = nullptr;
    services::ExtensionProvider* m_extensionProvider = nullptr;
    bool InPurchasing = false;
    ::IAPState IAPState = ::IAPState::None;

  private:
    void RequestIAPGoods();
    void BuyProduct(int goodsId);
    // The goods record of a store product id: through goodsDic, else the goods table.
    const Table::TableGoods* FindRecord(const std::string& productId) const;
    void FailPurchase(const Table::TableGoods* record, const std::string& reason);
    // The store's answer once the goods of a verified receipt were handed over.
    services::PurchaseProcessingResult Credit(const Table::TableGoods& record,
                                              const std::string& transactionId);
    // Logs why the purchase of `productId` stays with the store, and frees the shop.
    services::PurchaseProcessingResult LeavePending(const std::string& productId,
                                                    const std::string& why);

    std::optional<ChargeParam> _payParam;
    bool _init = false;
    bool _listening = false;  // the store knows this object as its listener
};
