/*
 * Connects to the store, matches its products to goods records and carries a purchase from the tap
 * to its credit or refusal. RequestIAPGoods offers the cash goods to the store, and OnInitialized
 * keeps the controller and fills goodsDic; without that connection Pay only shows a tip.
 * BuyProduct starts a purchase and sets InPurchasing, which blocks a second one until the store
 * answers. The answer arrives in ProcessPurchase or OnPurchaseFailed, and both clear the flag on
 * every way out. Losing the network drops the store pointers but keeps goodsDic.
 */
#include "sdk/PaySDK.h"

#include "core/Payload.h"
#include "core/QEventMgr.h"
#include "core/QLocalization.h"
#include "core/QLog.h"
#include "sdk/AnalyticsSDK.h"
#include "sdk/SDKEvent.h"
#include "sdk/SDKMgr.h"
#include "sdk/SDKSettings.h"
#include "sdk/services/PlatformServices.h"
#include "sdk/services/PurchaseDialog.h"
#include "sdk/services/ReceiptValidator.h"
#include "tables/DataCache.h"
#include "tables/GoodsBuy.h"
#include "tables/GoodsType.h"
#include "ui/UIManager.h"

using services::InitializationFailureReason;

namespace {

const Table::TableGoods* RecordByStoreId(const std::string& productId) {
    // Without this test an empty id would match a goods whose GooglePlayId is empty too.
    if (productId.empty())  // the video goods have no store id
        return nullptr;
    return Table::DataCache::GetTableData<Table::TableGoods>(
        [&productId](const Table::TableGoods& g) { return g.GooglePlayId == productId; });
}

// The simulated store's sheet in the game's language: its labels, and each product's title,
// description and price as the shop words them.
std::string SheetWord(const std::string& key) {
    const auto& texts = QCore::QLocalization::I();
    // No texts loaded: the store keeps its own words.
    auto known = [](const std::string& textKey, const std::string& word) {
        // A lookup that hands back its own key found no text, so the key is turned into an empty
        // word instead of being shown to the player.
        return word == textKey ? std::string() : word;
    };
    // A key without a colon is a label of the sheet; otherwise the part before the first colon
    // names the field and the rest is the store id. "price:abc" gives the field "price" and the
    // product "abc".
    const auto colon = key.find(':');
    if (colon == std::string::npos)
        return known("sim_store_" + key, texts.Local("sim_store_" + key));
    const Table::TableGoods* g = RecordByStoreId(key.substr(colon + 1));
    if (!g)
        return "";
    const std::string what = key.substr(0, colon);
    if (what == "title")
        return known(g->Tip, texts.Local(g->Tip, g->Quantity));
    if (what == "price")
        return known(g->Unlock, texts.Local(g->Unlock));
    // Any field other than title and price ends up here and gets the description for the goods
    // type; a type without a case gets an empty word.
    switch (static_cast<Table::GoodsType>(g->GoodsType)) {
        case Table::GoodsType::Diamond:
            return known("sim_store_desc_diamonds",
                         texts.Local("sim_store_desc_diamonds", g->Quantity));
        case Table::GoodsType::NoAd:
            return known("sim_store_desc_noads", texts.Local("sim_store_desc_noads"));
        case Table::GoodsType::MonthCard:
            return known("03_shop_item02", texts.Local("03_shop_item02"));
    }
    return "";
}

void Dispatch(const std::string& name) {
    QCore::QEventMgr::I().dispatchEvent(name);
}

}  // namespace

void PaySDK::Init() {
    if (_init)
        return;
    _init = true;
    SDKSettings::Load();
    // Set before the store is contacted, so the words are in place when it first needs them.
    services::PurchaseDialog::SetWords(SheetWord);
    RequestIAPGoods();
    // If the request above found no network, this subscription is what starts the next attempt.
    QCore::QEventMgr::I().addEvent(SDKEvent::OnNetChanged, this,
                                   QCore::QEventCallback1::Bind(this, &PaySDK::OnNetChanged));
}

void PaySDK::OnDestroy() {
    QCore::QEventMgr::I().removeEvent(this);
    // The store holds a raw pointer to this object from Initialize on, so it has to let go before
    // the object dies. A shop that was offline throughout never registered and skips this.
    if (_listening)
        services::PlatformServices::Store().Detach(this);
    _listening = false;
    QMonoSingleton::OnDestroy();
}

// Leaves IAPState at LoadFailed when offline, without an event, or at Loading until OnInitialized
// or OnInitializeFailed answers. Does nothing while connected, so a repeated call is harmless.
void PaySDK::RequestIAPGoods() {
    if (Initialized())
        return;
    if (!SDKMgr::I().NetAvailable()) {
        IAPState = ::IAPState::LoadFailed;
        return;
    }
    IAPState = ::IAPState::Loading;
    Dispatch(SDKEvent::IAPIniting);
    services::ConfigurationBuilder builder;
    const auto cash = Table::DataCache::GetTableDataList<Table::TableGoods>(
        [](const Table::TableGoods& g) { return g.BuyType == int(Table::GoodsBuy::Cash); });
    for (const Table::TableGoods* g : cash) {
        builder.AddProduct(g->GooglePlayId, services::ProductType::Consumable);
        QCore::QLog::Log("计费点初始化请求" + g->GooglePlayId +
                         ",TYPE=" + services::ToString(services::ProductType::Consumable));
    }
    // Set before the call, so that OnDestroy detaches even while the store's answer is still
    // outstanding.
    _listening = true;
    services::PlatformServices::Store().Initialize(this, builder);
}

// From the first two assignments on, Initialized() is true. The success event goes out last, so
// its listeners find goodsDic filled and IAPState up to date.
void PaySDK::OnInitialized(services::StoreController* controller,
                           services::ExtensionProvider* extensions) {
    m_storeCtr = controller;
    m_extensionProvider = extensions;
    QCore::QLog::Log("IAP 初始化成功");
    for (const services::Product& product : controller->products().all) {
        const Table::TableGoods* record = RecordByStoreId(product.definition.id);
        if (!record) {
            QCore::QLog::LogError("IAP 商品没有对应的配置: {0}", product.definition.id);
            continue;
        }
        // A reconnect meets the goods of the earlier connection here. They stay untouched, which
        // keeps pointers handed out by GetGoods valid, along with the metadata first received.
        if (!goodsDic.contains(record->ProductId))
            goodsDic.emplace(record->ProductId, IAPGoods(*record, product.metadata));
    }
    IAPState = ::IAPState::LoadSuccess;
    Dispatch(SDKEvent::IAPInitSuccess);
}

// The reason only selects the log text; the outcome is the same for each. No retry starts here:
// the next request comes with a network event that reports a reachable network.
void PaySDK::OnInitializeFailed(InitializationFailureReason reason) {
    QCore::QLog::Log("IAP 初始化失败: " + services::ToString(reason));
    if (reason == InitializationFailureReason::PurchasingUnavailable)
        QCore::QLog::Log(
            "Billing disabled! Ask the user if billing is disabled in device settings.");
    else if (reason == InitializationFailureReason::NoProductsAvailable)
        QCore::QLog::Log(
            "No products available for purchase! Developer configuration error; check product "
            "metadata!");
    else if (reason == InitializationFailureReason::AppNotKnown)
        QCore::QLog::LogError("Is your App correctly uploaded on the relevant publisher console?");
    IAPState = ::IAPState::LoadFailed;
    Dispatch(SDKEvent::IAPInitFailed);
}

void PaySDK::OnNetChanged(const std::any& data) {
    // A payload that yields no bool is treated like a lost network.
    const bool* reachable = QCore::Payload::Of<bool>(data, SDKEvent::OnNetChanged);
    if (reachable && *reachable) {
        // A change between two kinds of network also reports "reachable", so a live connection or
        // a request under way must not be started again.
        if (!Initialized() && IAPState != ::IAPState::Loading)
            RequestIAPGoods();
        return;
    }
    // Clearing the pointers makes Initialized() false, so Pay stops at its check and the next
    // reachable event connects anew.
    m_storeCtr = nullptr;
    m_extensionProvider = nullptr;
    IAPState = ::IAPState::LoadFailed;
    Dispatch(SDKEvent::IAPInitFailed);
}

const IAPGoods* PaySDK::GetGoods(int id) const {
    auto it = goodsDic.find(id);
    if (it != goodsDic.end())
        return &it->second;
    QCore::QLog::Log("获取信息为空！！！！goodsId :" + std::to_string(id));
    return nullptr;
}

void PaySDK::Pay(const ChargeParam& param) {
    // Logged before the connection check, so a tap made offline counts as a started payment too.
    AnalyticsSDK::I().LogPayStart(param.buyGoodsId);
    _payParam = param;
    if (!Initialized()) {
        UIManager::I().ShowTip("NetError");
        return;
    }
    BuyProduct(param.buyGoodsId);
}

// Goes from the goods id through goodsDic to the store product id, and from there to the store's
// own product. Needs a live m_storeCtr, which Pay has checked before calling.
void PaySDK::BuyProduct(int goodsId) {
    const IAPGoods* goods = GetGoods(goodsId);
    if (!goods) {
        UIManager::I().ShowTip("InvalidValue");
        return;
    }
    if (InPurchasing) {
        UIManager::I().ShowTip("Waiting");
        return;
    }
    const services::Product* product = m_storeCtr->products().WithID(goods->productId());
    if (product && product->availableToPurchase) {
        m_storeCtr->InitiatePurchase(product);
        // Set only when a purchase was really started: on the other branch no answer would come
        // from the store to clear it, and later taps would end at "Waiting".
        InPurchasing = true;
    } else {
        UIManager::I().HideNetLoading();
    }
}

// goodsDic is keyed by goods id, so a store id takes a walk through its values. The table lookup
// covers a purchase delivered while goodsDic does not hold its product.
const Table::TableGoods* PaySDK::FindRecord(const std::string& productId) const {
    for (const auto& [id, goods] : goodsDic)
        if (goods.productId() == productId)
            return &goods.cfg();
    return RecordByStoreId(productId);
}

// Also runs for purchases left pending earlier, so it relies on nothing that Pay or BuyProduct set
// up. Complete ends the matter for the store, while Pending makes it deliver the purchase again.
services::PurchaseProcessingResult PaySDK::ProcessPurchase(const services::PurchaseEventArgs& e) {
    UIManager::I().HideNetLoading();
    const services::Product* product = e.purchasedProduct;
    if (!product || product->definition.id.empty()) {
        QCore::QLog::LogError("IAP purchase report names no product; nothing credited");
        InPurchasing = false;
        return services::PurchaseProcessingResult::Complete;
    }
    const std::string& productId = product->definition.id;
    QCore::QLog::Log("IAP 购买成功: " + productId);
    const Table::TableGoods* record = FindRecord(productId);
    if (!record) {
        QCore::QLog::LogError("IAP 购买的商品没有对应的配置: {0}", productId);
        InPurchasing = false;  // else every later purchase would answer "Waiting"
        return services::PurchaseProcessingResult::Complete;
    }
    const services::ReceiptCheck check = services::ReceiptValidator::Validate(
        product->receipt, productId, SDKSettings::StorePublicKey);
    // Has to come before the test of check.valid: the refusal there answers Complete, and a paid
    // purchase would be lost over a bad key.
    if (check.keyUnusable)  // a configuration error, not a forgery: keep the purchase
        return LeavePending(productId, "the receipt cannot be checked: " + check.error);
    if (!check.valid) {
        QCore::QLog::LogError("IAP receipt of {0} refused: {1}", productId, check.error);
        FailPurchase(record, services::ToString(services::PurchaseFailureReason::SignatureInvalid));
        return services::PurchaseProcessingResult::Complete;
    }
    // Calling an empty std::function throws, so an unset CreditGoods is caught here.
    if (!CreditGoods)
        return LeavePending(productId, "no one credits goods");
    // The transaction id comes from the checked receipt, and CreditGoods uses it to recognise a
    // repeated delivery.
    return Credit(*record, check.transactionId);
}

// A purchase whose first credit returns NotDurable stays pending; delivered again and stored, it
// returns Credited and is completed. Should it arrive once more, AlreadyCredited completes it
// without a second credit or attribution.
services::PurchaseProcessingResult PaySDK::Credit(const Table::TableGoods& record,
                                                  const std::string& transactionId) {
    switch (CreditGoods(record, transactionId)) {
        case CreditResult::Credited:
            // GetGoods gives null when the record was found only through the table; LogPay then
            // sends nothing.
            SDKMgr::I().LogPay(GetGoods(record.ProductId));
            break;
        case CreditResult::AlreadyCredited:
            QCore::QLog::Log("IAP transaction " + transactionId + " was credited before");
            break;
        case CreditResult::NotDurable:
            return LeavePending(record.GooglePlayId, "its credit could not be stored");
    }
    InPurchasing = false;
    _payParam.reset();
    return services::PurchaseProcessingResult::Complete;
}

// Shows the player no tip and logs no pay result, since the purchase is still open and may yet be
// credited.
services::PurchaseProcessingResult PaySDK::LeavePending(const std::string& productId,
                                                        const std::string& why) {
    QCore::QLog::LogError("IAP purchase of {0} left pending: {1}", productId, why);
    InPurchasing = false;
    return services::PurchaseProcessingResult::Pending;
}

void PaySDK::OnPurchaseFailed(const services::Product* product,
                              services::PurchaseFailureReason reason) {
    UIManager::I().HideNetLoading();
    _payParam.reset();
    // Cleared before the early return below, so a failure without a product frees the shop as
    // well.
    InPurchasing = false;
    const std::string name = services::ToString(reason);
    const std::string productId = product ? product->definition.id : std::string();
    QCore::QLog::Log("IAP 购买失败: " + productId + " reason=" + name);
    if (!product)
        return;
    // A product without a record is left out of analytics, but the player still gets the tip.
    if (const Table::TableGoods* record = FindRecord(productId))
        AnalyticsSDK::I().LogPayResult(record->ProductId, false, name);
    UIManager::I().ShowTip(name);
}

// The refusal path of ProcessPurchase, which has already hidden the loading display. `record` must
// not be null.
void PaySDK::FailPurchase(const Table::TableGoods* record, const std::string& reason) {
    _payParam.reset();
    InPurchasing = false;
    AnalyticsSDK::I().LogPayResult(record->ProductId, false, reason);
    UIManager::I().ShowTip(reason);
}
