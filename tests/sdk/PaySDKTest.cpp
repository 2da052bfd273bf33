// Purchases through PaySDK over a scripted store: the connection following the network, the
// refusals of Pay, crediting only verified receipts, each transaction once and durably before
// the store is told, products without goods records, a purchase reported before the product
// list, store failures and configuration errors, and the listener going away.
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "SdkWorld.h"
#include "core/LocalKey.h"
#include "data/CompBag.h"
#include "data/LocalData.h"
#include "data/PurchaseCredit.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/SettingsStore.h"
#include "sdk/PaySDK.h"
#include "sdk/SDKMgr.h"
#include "sdk/SDKSettings.h"
#include "sdk/services/ReceiptSigner.h"
#include "support/HeadlessEngine.h"
#include "support/LogCapture.h"
#include "support/SettingsDb.h"

namespace sdktest {
namespace {

using services::ScriptedStore;

// The fixture's signer uses this seed both to sign receipts and to supply the public key that
// SetUp() puts into SDKSettings, so receipts from Receipt() verify. A signer with another seed
// plays the forger.
const services::ReceiptSigner::Seed kStoreSeed{'s', 't', 'o', 'r', 'e'};

class PaySDKTest : public SdkWorld {
  protected:
    void SetUp() override {
        // The base comes first: it creates the engine and installs the store double that the rest
        // of the fixture works through.
        SdkWorld::SetUp();
        // The store lists a product the goods table does not know.
        testsupport::ExpectError("tessa.mystery");
        // Loaded before the key is assigned, so that loading cannot put another key over the test
        // signer's.
        SDKSettings::Load();
        SDKSettings::StorePublicKey = signer.PublicKeyHex();
        // What the app installs: the record's buy-goods action.
        PaySDK::I().CreditGoods = &PurchaseCredit::Credit;
    }
    // Brings the shop to its connected state. The order matters: with the network already seen,
    // Init() starts connecting at once, and only then is there a start-up for CompleteInit() to
    // answer. Of the three listed products, the first is goods 101 and the second goods 201.
    void Connect() {
        GoOnline();
        PaySDK::I().Init();
        store->CompleteInit({ScriptedStore::MakeProduct("tessa.diamonds.300", 0.99, "$0.99"),
                             ScriptedStore::MakeProduct("tessa.noads", 2.99, "$2.99"),
                             ScriptedStore::MakeProduct("tessa.mystery", 1, "$1")});
    }
    // Two calls that leave out the transaction both name t-1 and so count as one purchase. A test
    // that wants a second credit has to pass another id.
    std::string Receipt(const std::string& product, const std::string& transaction = "t-1") {
        return signer.Sign(product, transaction, "2024-01-15T12:00:00Z");
    }
    // The record as committed on disk, read through a separate connection ("" when absent).
    std::string CommittedRecord() {
        return testsupport::SettingsDb(engine().dataDir())
            .CommittedString(LocalKey::DATA_KEY + LocalData::DefaultAccount)
            .value_or("");
    }
    // Restarts the record: the stored settings closed and reopened, the record read anew.
    void Restart() {
        // The record in memory is dropped as well as the settings, so the next access has to read
        // what was really stored.
        LocalData::Reset();
        engine::SettingsStore::I().Close();
        ASSERT_TRUE(engine::SettingsStore::I().Open(engine().dataDir()));
    }
    // Looks the record up on each call instead of holding on to it, so it stays usable after
    // Restart().
    int Diamonds() { return LocalData::GetUser("").Info.DiamondValue; }
    services::ReceiptSigner signer{kStoreSeed};
};

// Pay() while offline is refused with a tip and never reaches the store. Once a poll sees the
// network, the connection starts without another Init() or Pay().
TEST_F(PaySDKTest, OfflineTheShopSaysNetErrorAndTheNetworkConnectsItWithoutATap) {
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    GoOnline();  // polled: still offline
    PaySDK::I().Init();
    EXPECT_EQ(PaySDK::I().IAPState, IAPState::LoadFailed);
    PaySDK::I().Pay(ChargeParam{101});
    EXPECT_EQ(TakeTip(), "NetError");
    // The click is reported although the purchase itself is refused.
    EXPECT_EQ(Param("click_buy_goods", "goodsId"), "101");
    EXPECT_EQ(store->initCount, 0);

    engine::Device::SetInternetReachability(
        engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // 2.2 s is 132 frames of 1/60 s, enough to pass the next 2-second poll, which notices the
    // change.
    Seconds(2.2);
    EXPECT_EQ(store->initCount, 1);
    // The state stays at Loading because this test does not call CompleteInit().
    EXPECT_EQ(PaySDK::I().IAPState, IAPState::Loading);
    std::vector<std::string> ids;
    for (const auto& p : store->lastConfiguration.products) ids.push_back(p.id);
    // The vectors are compared element by element, so the order of the requested products counts
    // too.
    EXPECT_EQ(ids, (std::vector<std::string>{"tessa.diamonds.300", "tessa.diamonds.1000",
                                             "tessa.diamonds.2500", "tessa.noads",
                                             "tessa.monthcard"}));  // no video goods
}

TEST_F(PaySDKTest, StoreProductsWithoutAGoodsRecordAreSkipped) {
    Connect();
    EXPECT_EQ(PaySDK::I().IAPState, IAPState::LoadSuccess);
    // Three products were listed and two are kept, as tessa.mystery matches no goods record.
    ASSERT_EQ(PaySDK::I().goodsDic.size(), 2u);
    // Goods are looked up by their number in the goods table, while the store knows them by
    // product id. An unknown number gives null, so callers must check the result.
    const IAPGoods* noads = PaySDK::I().GetGoods(201);
    ASSERT_NE(noads, nullptr);
    EXPECT_EQ(noads->productId(), "tessa.noads");
    EXPECT_EQ(noads->showPrice(), "$2.99");
    EXPECT_EQ(PaySDK::I().GetGoods(999), nullptr);
}

// The same goods are bought twice, first with a forged receipt and then with a real one. The
// refusal has to end the first purchase completely, or the second Pay() would be told to wait.
TEST_F(PaySDKTest, APurchaseIsCreditedOnlyWithAVerifiedReceipt) {
    testsupport::ExpectError("the receipt's signature does not verify");
    Connect();
    const int before = Diamonds();
    PaySDK::I().Pay(ChargeParam{101});
    ASSERT_EQ(store->purchases, std::vector<std::string>{"tessa.diamonds.300"});
    EXPECT_TRUE(PaySDK::I().InPurchasing);

    // The other seed gives a key that does not match StorePublicKey, so the signature fails
    // although the receipt names the right product.
    services::ReceiptSigner forger(services::ReceiptSigner::Seed{'x'});
    store->CompletePurchase("tessa.diamonds.300", forger.Sign("tessa.diamonds.300", "t", "x"));
    EXPECT_EQ(Diamonds(), before);
    EXPECT_FALSE(PaySDK::I().InPurchasing);
    EXPECT_EQ(TakeTip(), "SignatureInvalid");
    EXPECT_EQ(Param("click_buy_result", "Result"), "failed");
    EXPECT_EQ(Param("click_buy_result", "errorCode"), "SignatureInvalid");
    // A refused receipt must not be reported as a paid purchase.
    EXPECT_TRUE(attribution->events.empty());

    PaySDK::I().Pay(ChargeParam{101});
    EXPECT_EQ(store->CompletePurchase("tessa.diamonds.300", Receipt("tessa.diamonds.300")),
              services::PurchaseProcessingResult::Complete);
    Frames(2);
    // Goods 101 is worth 300 diamonds, and the refused attempt before it added nothing.
    EXPECT_EQ(Diamonds(), before + 300);
    EXPECT_FALSE(PaySDK::I().InPurchasing);
    ASSERT_EQ(attribution->events.size(), 1u);
    EXPECT_EQ(attribution->events[0].parameters,
              (services::StringPairs{
                  {"productId", "tessa.diamonds.300"}, {"price", "0.99"}, {"result", "success"}}));
}

TEST_F(PaySDKTest, ASecondPurchaseWhileOneRunsWaitsAndUnknownGoodsAreInvalid) {
    Connect();
    PaySDK::I().Pay(ChargeParam{101});
    // Refused while 101 is still open: the store's list of purchases stays at one entry.
    PaySDK::I().Pay(ChargeParam{201});
    EXPECT_EQ(TakeTip(), "Waiting");
    // Purchase 101 is still running here, yet the answer is InvalidValue and not Waiting, so Pay()
    // looks for the product before it checks for a running purchase.
    PaySDK::I().Pay(ChargeParam{401});  // a video goods has no store product
    EXPECT_EQ(TakeTip(), "InvalidValue");
    EXPECT_EQ(store->purchases.size(), 1u);

    store->FailPurchase("tessa.diamonds.300", services::PurchaseFailureReason::UserCancelled);
    EXPECT_EQ(TakeTip(), "UserCancelled");
    // Param() reads the first event of that name. Finding 101 there shows that the two refused
    // calls reported no result of their own.
    EXPECT_EQ(Param("click_buy_result", "goodsId"), "101");
    EXPECT_EQ(Param("click_buy_result", "errorCode"), "UserCancelled");
    // The cancel has freed the shop, so this purchase reaches the store as its second.
    PaySDK::I().Pay(ChargeParam{201});
    EXPECT_EQ(store->purchases.size(), 2u);
}

TEST_F(PaySDKTest, WithNoOneToCreditGoodsAPurchaseStaysPendingWithTheStore) {
    testsupport::ExpectError("left pending: no one credits goods");
    Connect();
    // Removed after Connect(), because SetUp() installs the action for each test.
    PaySDK::I().CreditGoods = nullptr;
    PaySDK::I().Pay(ChargeParam{201});
    // Pending keeps the purchase with the store for a later delivery. The shop is still freed, so
    // the player is not locked out by a credit that has to wait.
    EXPECT_EQ(store->CompletePurchase("tessa.noads", Receipt("tessa.noads")),
              services::PurchaseProcessingResult::Pending);
    EXPECT_FALSE(PaySDK::I().InPurchasing);
    EXPECT_FALSE(LocalData::GetComp<CompBag>().HaveNoAds());
}

TEST_F(PaySDKTest, ACompletedProductWithoutGoodsRecordCreditsNothingAndFreesTheShop) {
    Connect();
    PaySDK::I().Pay(ChargeParam{201});
    // The store completes another product than the one paid for. The running purchase ends all the
    // same, so InPurchasing is not tied to the product that Pay() asked for.
    store->CompletePurchase("tessa.mystery", Receipt("tessa.mystery"));
    EXPECT_FALSE(PaySDK::I().InPurchasing);
    EXPECT_FALSE(LocalData::GetComp<CompBag>().HaveNoAds());
    PaySDK::I().Pay(ChargeParam{101});
    EXPECT_EQ(store->purchases.size(), 2u);  // not "Waiting"
}

TEST_F(PaySDKTest, APurchaseReportedBeforeTheProductListIsCreditedThroughTheGoodsTable) {
    GoOnline();
    PaySDK::I().Init();
    EXPECT_TRUE(PaySDK::I().goodsDic.empty());
    // CompleteInit() has not run and goodsDic is empty, so the product id has to be resolved from
    // the goods table. No Pay() comes before it either: a report is credited on its receipt alone.
    store->CompletePurchase("tessa.noads", Receipt("tessa.noads"));
    Frames(2);
    EXPECT_TRUE(LocalData::GetComp<CompBag>().HaveNoAds());
}

TEST_F(PaySDKTest, LosingTheNetworkDropsTheConnection) {
    Connect();
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    // Long enough for one more poll, which is what turns the lost network into a dropped
    // connection.
    Seconds(2.2);
    EXPECT_EQ(PaySDK::I().IAPState, IAPState::LoadFailed);
    EXPECT_FALSE(PaySDK::I().Initialized());
    PaySDK::I().Pay(ChargeParam{101});
    EXPECT_EQ(TakeTip(), "NetError");
    // The refusal comes before the store is asked.
    EXPECT_TRUE(store->purchases.empty());
}

using services::PurchaseProcessingResult;

TEST_F(PaySDKTest, EachTransactionIsCreditedOnceAcrossRestarts) {
    Connect();
    const int before = Diamonds();
    const std::string receipt = Receipt("tessa.diamonds.300", "t-7");
    // Delivered without a Pay(), as a store does with a purchase left over from an earlier run.
    EXPECT_EQ(store->CompletePurchase("tessa.diamonds.300", receipt),
              PurchaseProcessingResult::Complete);
    EXPECT_EQ(Diamonds(), before + 300);
    // Answered complete only once the credit and its transaction are on disk.
    const nlohmann::json onDisk = nlohmann::json::parse(CommittedRecord());
    EXPECT_EQ(onDisk["DiamondValue"], before + 300);
    // Extra is a string that itself holds JSON text, so the id list is searched for as text. The
    // pattern closes the list after t-7, so it also shows that no other id was stored.
    EXPECT_NE(onDisk["Extra"].get<std::string>().find(R"("transactionIds":["t-7"])"),
              std::string::npos);

    EXPECT_EQ(store->CompletePurchase("tessa.diamonds.300", receipt),
              PurchaseProcessingResult::Complete);  // re-delivered: consumed, not credited
    EXPECT_EQ(Diamonds(), before + 300);
    // After this the known transaction ids can come only from disk, so the next delivery tests the
    // stored list and not one in memory.
    Restart();
    EXPECT_EQ(store->CompletePurchase("tessa.diamonds.300", receipt),
              PurchaseProcessingResult::Complete);  // replayed after a restart
    EXPECT_EQ(Diamonds(), before + 300);
    // The product is the same but the transaction is new, so it is credited: 300 for t-7 and 300
    // for t-8 make 600.
    EXPECT_EQ(store->CompletePurchase("tessa.diamonds.300", Receipt("tessa.diamonds.300", "t-8")),
              PurchaseProcessingResult::Complete);
    EXPECT_EQ(Diamonds(), before + 600);
    // Four deliveries were made, three of t-7 and one of t-8, but only two were credited.
    ASSERT_EQ(attribution->events.size(), 2u);  // one paid report per credited transaction
}

TEST_F(PaySDKTest, APurchaseWhoseCreditCannotBeStoredStaysPendingAndIsCreditedOnce) {
    testsupport::ExpectError("its credit could not be stored");
    testsupport::ExpectError("the stored settings could not be written to disk");
    testsupport::ExpectError("database is locked");
    Connect();
    const int before = Diamonds();
    testsupport::SettingsDb db(engine().dataDir());
    testsupport::LogCapture logs;
    PaySDK::I().Pay(ChargeParam{101});
    // A second connection holds the database's write lock, so the record cannot be committed while
    // the purchase is being handled.
    db.HoldWriteLock();
    EXPECT_EQ(store->CompletePurchase("tessa.diamonds.300", Receipt("tessa.diamonds.300")),
              PurchaseProcessingResult::Pending);
    // Released before the next delivery, which otherwise could not be stored either.
    db.ReleaseWriteLock();
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "its credit could not be stored"));
    EXPECT_FALSE(PaySDK::I().InPurchasing);
    EXPECT_EQ(CommittedRecord(), "");

    // The store delivers it again: now durable, and not credited a second time.
    EXPECT_EQ(store->CompletePurchase("tessa.diamonds.300", Receipt("tessa.diamonds.300")),
              PurchaseProcessingResult::Complete);
    // Both receipts name t-1, so the two deliveries together add 300 and not 600.
    EXPECT_EQ(Diamonds(), before + 300);
    EXPECT_EQ(nlohmann::json::parse(CommittedRecord())["DiamondValue"], before + 300);
}

// Stored settings that could not be opened (a folder where their file belongs) keep values in
// memory only: a purchase credited there would be lost at exit, so the store must deliver it
// again.
TEST_F(PaySDKTest, APurchaseIsLeftPendingWhileTheStoredSettingsAreInMemoryOnly) {
    testsupport::ExpectError("its credit could not be stored");
    testsupport::ExpectError("the stored settings could not be written to disk");
    testsupport::ExpectError("values are kept in memory only");
    Connect();
    const int before = Diamonds();
    auto& settings = engine::SettingsStore::I();
    settings.Close();
    const std::filesystem::path blocked = engine().dataDir() / "blocked";
    // A directory takes the name of the database file, which makes the Open() below fail.
    std::filesystem::create_directories(blocked / "settings.db");
    ASSERT_FALSE(settings.Open(blocked));
    testsupport::LogCapture logs;
    PaySDK::I().Pay(ChargeParam{101});
    EXPECT_EQ(store->CompletePurchase("tessa.diamonds.300", Receipt("tessa.diamonds.300")),
              PurchaseProcessingResult::Pending);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "its credit could not be stored"));
    EXPECT_FALSE(PaySDK::I().InPurchasing);

    ASSERT_TRUE(settings.Open(engine().dataDir()));  // the next run, on a sound folder
    // Drops the record that lived in memory, so the credit below is added to what the sound folder
    // holds. The total of 300 more shows that nothing from the blocked run was stored there.
    LocalData::Reset();
    EXPECT_EQ(store->CompletePurchase("tessa.diamonds.300", Receipt("tessa.diamonds.300")),
              PurchaseProcessingResult::Complete);
    EXPECT_EQ(Diamonds(), before + 300);
}

TEST_F(PaySDKTest, AReportWithoutAProductCreditsNothing) {
    testsupport::ExpectError("IAP purchase report names no product");
    Connect();
    // Both reports lack a usable product id, one with no product at all and one with an empty id,
    // and both must meet the same expectations.
    const std::pair<const char*, std::function<PurchaseProcessingResult()>> reports[] = {
        {"no product", [&] { return store->CompleteWithoutProduct(); }},
        {"empty product id", [&] { return store->CompletePurchase("", Receipt("")); }},
    };
    const int before = Diamonds();
    for (const auto& [name, report] : reports) {
        SCOPED_TRACE(name);
        testsupport::LogCapture logs;
        // A purchase is opened in each round so that the check on InPurchasing shows the report
        // closing it.
        PaySDK::I().Pay(ChargeParam{101});
        // Complete, not Pending: without a product id, a later delivery would have nothing to
        // credit either.
        EXPECT_EQ(report(), PurchaseProcessingResult::Complete);
        EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "names no product"));
        EXPECT_FALSE(PaySDK::I().InPurchasing);
        Frames(2);
        EXPECT_EQ(Diamonds(), before);
        EXPECT_TRUE(LocalData::GetComp<CompBag>().items.empty());
    }
}

TEST_F(PaySDKTest, AnUnusableStoreKeyLeavesPurchasesPendingUntilItIsRight) {
    testsupport::ExpectError(
        "the receipt cannot be checked: the store's public key is not 64 hex digits");
    testsupport::ExpectError("the receipt's signature does not verify");
    Connect();
    const int before = Diamonds();
    const std::string receipt = Receipt("tessa.diamonds.300");
    // The keys fail in different ways: empty, not hex, and valid hex with 4 digits where 64 are
    // needed.
    for (const char* key : {"", "not hex", "abcd"}) {
        SCOPED_TRACE(key);
        SDKSettings::StorePublicKey = key;
        testsupport::LogCapture logs;
        // The fault lies in the settings and not in the receipt, so the purchase is kept with the
        // store.
        EXPECT_EQ(store->CompletePurchase("tessa.diamonds.300", receipt),
                  PurchaseProcessingResult::Pending);
        EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "cannot be checked"));
        EXPECT_EQ(TakeTip(), "");  // not refused as a forgery
        EXPECT_EQ(Diamonds(), before);
    }
    SDKSettings::StorePublicKey = signer.PublicKeyHex();
    // The same receipt is now credited, so the three failed checks did not mark its transaction as
    // done.
    EXPECT_EQ(store->CompletePurchase("tessa.diamonds.300", receipt),
              PurchaseProcessingResult::Complete);
    EXPECT_EQ(Diamonds(), before + 300);

    // The forged receipt has a new transaction id, t-9, so it is refused for its signature and not
    // passed over as a repeat.
    services::ReceiptSigner forger(services::ReceiptSigner::Seed{'x'});
    EXPECT_EQ(store->CompletePurchase("tessa.diamonds.300",
                                      forger.Sign("tessa.diamonds.300", "t-9", "x")),
              PurchaseProcessingResult::Complete);  // a forgery under a good key: consumed
    EXPECT_EQ(TakeTip(), "SignatureInvalid");
    EXPECT_EQ(Diamonds(), before + 300);
}

TEST_F(PaySDKTest, ADestroyedPaySDKNoLongerListensToTheStore) {
    Connect();
    ASSERT_EQ(store->listener(), &PaySDK::I());
    engine::GameObject::Destroy(PaySDK::I().gameObject());
    // The listener is checked after a frame has run, which gives the destruction time to take
    // effect.
    Frames(1);
    EXPECT_EQ(store->listener(), nullptr);
    // With no listener the store double answers Pending, so the purchase is not lost.
    EXPECT_EQ(store->CompletePurchase("tessa.noads", Receipt("tessa.noads")),
              PurchaseProcessingResult::Pending);
}

}  // namespace
}  // namespace sdktest
