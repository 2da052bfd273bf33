/*
 * Simulates an in-app store from start-up to signed receipt. Initialize posts FinishInitialize,
 * which matches the configured products with the catalogue and hands the listener the controller.
 * InitiatePurchase then opens the dialog, whose choice goes through Answer to either Complete or
 * Fail. Delayed answers are dropped once the store is gone or no listener is attached, so the
 * steps behind them can use _listener directly.
 */
#include "sdk/services/SimStore.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <random>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Clock.h"
#include "engine/Device.h"
#include "engine/JsonDepth.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "sdk/services/MainThreadQueue.h"
#include "sdk/services/PurchaseDialog.h"

namespace services {

namespace {

// The simulator's test key: it stands for the store's server, so only the simulator signs with
// it. The game trusts receipts through the public half, which it holds as a setting.
const ReceiptSigner::Seed kTestSeed{'t', 'e', 's', 's', 'a', '-', 's', 'i', 'm', '-', 's',
                                    't', 'o', 'r', 'e', '-', 't', 'e', 's', 't', '-', 'k',
                                    'e', 'y', '-', '0', '0', '0', '0', '0', '0', '1'};
// A key nobody trusts, for forged receipts.
const ReceiptSigner::Seed kForgerSeed{'f', 'o', 'r', 'g', 'e', 'r'};

const ReceiptSigner& TestSigner() {
    static const ReceiptSigner signer(kTestSeed);
    return signer;
}

// 128 bits from the system's entropy, never from the game's seeded generator: a fixed --seed
// must not make two runs (or two machines) hand out the same transaction ids.
std::string RandomRunId() {
    std::random_device entropy;
    std::string hex;
    for (int i = 0; i < 4; ++i) {
        // Eight hex digits and the terminator. Zero padding keeps the width fixed, so 0x1f becomes
        // "0000001f" and four words make 32 characters.
        char word[9];
        std::snprintf(word, sizeof word, "%08x", static_cast<unsigned>(entropy()));
        hex += word;
    }
    return hex;
}

const ReceiptSigner& ForgerSigner() {
    static const ReceiptSigner signer(kForgerSeed);
    return signer;
}

void LogError(const std::string& message) {
    engine::Log::Write(engine::LogLevel::Error, message);
}

nlohmann::json LoadCatalog() {
    const auto text = engine::Resources::LoadText("sdk/store");
    if (!text) {
        LogError("simulated store: no catalogue sdk/store");
        return nlohmann::json::array();
    }
    // Text that the depth check flags is never parsed and stays a null value, while malformed text
    // gives a discarded value instead of an exception. Neither is an object, so both end in the
    // error below.
    const auto doc = engine::JsonDepth::Check(*text) ? nlohmann::json()
                                                     : nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object() || !doc.contains("products") || !doc["products"].is_array()) {
        LogError("simulated store: sdk/store has no \"products\" list");
        return nlohmann::json::array();
    }
    return doc["products"];
}

// The result points into the catalogue and is valid only as long as that is. If an id is listed
// twice, the first entry wins.
const nlohmann::json* FindEntry(const std::string& id, const nlohmann::json& catalog) {
    for (const auto& entry : catalog)
        if (entry.is_object() && entry.contains("productId") && entry["productId"] == id)
            return &entry;
    return nullptr;
}

Product ProductFrom(const ProductDefinition& def, const nlohmann::json& catalog) {
    Product p;
    p.definition = def;
    const nlohmann::json* entry = FindEntry(def.id, catalog);
    if (!entry)
        return p;
    // A missing key takes its default, but a key of the wrong type throws: without "price" the
    // price is 0, while "price": "2.99" as a string lands in the handler. Availability is set
    // last, so a product that throws is not marked purchasable.
    try {
        p.metadata.localizedPriceString = entry->value("showPrice", "");
        p.metadata.localizedTitle = entry->value("title", "");
        p.metadata.localizedDescription = entry->value("desc", "");
        p.metadata.isoCurrencyCode = entry->value("currency", "");
        p.metadata.localizedPrice = entry->value("price", 0.0);
        p.availableToPurchase = true;
    } catch (const nlohmann::json::exception& e) {
        p.metadata = {};
        LogError("simulated store: product " + def.id + " unreadable: " + e.what());
    }
    return p;
}

}  // namespace

std::string SimStore::TestPublicKeyHex() {
    return TestSigner().PublicKeyHex();
}

SimStore::SimStore() : _runId(RandomRunId()) {}

std::function<void()> SimStore::Guarded(std::function<void()> fn) const {
    return [this, token = std::weak_ptr<int>(_token), fn = std::move(fn)] {
        // The token must be tested first, because reading _listener goes through this, which may
        // no longer exist.
        if (!token.expired() && _listener)
            fn();
    };
}

void SimStore::Detach(StoreListener* listener) {
    if (_listener == listener)
        _listener = nullptr;
}

void SimStore::Initialize(StoreListener* listener, const ConfigurationBuilder& builder) {
    _listener = listener;
    // The builder is captured by value, since the caller's object need not last until the delay is
    // over.
    MainThreadQueue::Post(kInitSeconds, Guarded([this, builder] { FinishInitialize(builder); }));
}

void SimStore::FinishInitialize(const ConfigurationBuilder& builder) {
    if (engine::Device::internetReachability() == engine::NetworkReachability::NotReachable)
        return _listener->OnInitializeFailed(InitializationFailureReason::PurchasingUnavailable);
    const nlohmann::json catalog = LoadCatalog();
    ProductCollection products;
    bool any = false;
    for (const ProductDefinition& def : builder.products) {
        products.all.push_back(ProductFrom(def, catalog));
        any = any || products.all.back().availableToPurchase;
    }
    if (!any)
        return _listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable);
    // Replaced only on success, so a failed restart keeps the earlier list. The replacement
    // invalidates product pointers handed out before.
    _products = std::move(products);
    // If the listener detached while the dialog was open, Answer never ran and the flag stayed
    // set. Without this reset, later purchases would be refused as already pending.
    _purchasing = false;
    _listener->OnInitialized(this, this);
}

void SimStore::InitiatePurchase(const Product* product) {
    // The caller's product serves only as an id; availability and price come from the store's own
    // entry.
    const Product* ours = product ? _products.WithID(product->definition.id) : nullptr;
    if (!ours || !ours->availableToPurchase) {
        const std::string id = product ? product->definition.id : std::string();
        return Fail(id, PurchaseFailureReason::ProductUnavailable);
    }
    if (_purchasing)
        return Fail(ours->definition.id, PurchaseFailureReason::ExistingPurchasePending);
    _purchasing = true;
    // The id is kept rather than the pointer, because the list may be replaced while the dialog is
    // open.
    const std::string id = ours->definition.id;
    PurchaseDialog::Open(*ours,
                         [token = std::weak_ptr<int>(_token), this, id](PurchaseDialog::Choice c) {
                             if (!token.expired() && _listener)
                                 Answer(id, c);
                         });
}

void SimStore::Answer(const std::string& productId, PurchaseDialog::Choice choice) {
    // Cleared before the listener hears anything, so it can start the next purchase from inside
    // its callback.
    _purchasing = false;
    using Choice = PurchaseDialog::Choice;
    switch (choice) {
        case Choice::Buy:
            // An injected failure goes before an injected forgery and leaves it waiting: with both
            // set, the first "Buy" fails and the second gets the forged receipt. Other choices use
            // up neither.
            if (_injected) {
                const PurchaseFailureReason reason = *_injected;
                _injected.reset();
                return Fail(productId, reason);
            }
            Complete(productId, std::exchange(_forgeNext, false));
            return;
        case Choice::Cancel:
            return Fail(productId, PurchaseFailureReason::UserCancelled);
        case Choice::Declined:
            return Fail(productId, PurchaseFailureReason::PaymentDeclined);
        case Choice::Pending:
            return Fail(productId, PurchaseFailureReason::ExistingPurchasePending);
        case Choice::Unavailable:
            return Fail(productId, PurchaseFailureReason::ProductUnavailable);
        case Choice::Forged:
            return Complete(productId, true);
    }
}

// Failures are reported in a later frame, as a store answers from its own UI.
void SimStore::Fail(const std::string& productId, PurchaseFailureReason reason) {
    // The product is looked up when the report runs, and an id the store does not list gives the
    // listener a null product.
    MainThreadQueue::Post(0, Guarded([this, productId, reason] {
                              _listener->OnPurchaseFailed(_products.WithID(productId), reason);
                          }));
}

void SimStore::Complete(const std::string& productId, bool forged) {
    Product* p = _products.WithID(productId);
    if (!p)
        return Fail(productId, PurchaseFailureReason::ProductUnavailable);
    // Unique across runs and machines, as a store's are: the game credits each transaction once
    // and answers a known id as a replay.
    const std::string now = engine::Clock::UtcText();
    // Written into the store's own entry, so a later purchase of the same product overwrites the
    // id and receipt. The counter is raised first, so the first id ends in "-1".
    p->transactionID = "sim-" + now + "-" + _runId + "-" + std::to_string(++_transactions);
    const ReceiptSigner& signer = forged ? ForgerSigner() : TestSigner();
    p->receipt = signer.Sign(productId, p->transactionID, now);
    // A pending answer is only logged; the store does not offer the purchase again.
    if (_listener->ProcessPurchase({p}) == PurchaseProcessingResult::Pending)
        engine::Log::Write(engine::LogLevel::Warning,
                           "simulated store: purchase " + p->transactionID + " left pending");
}

}  // namespace services
