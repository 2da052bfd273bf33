// Purchases through PaySDK over a scripted store: the connection following the network, the
// refusals of Pay, crediting only verified receipts, products without goods records, a purchase
// reported before the product list, and store failures.
#include <gtest/gtest.h>

#include "SdkWorld.h"
#include "data/CompBag.h"
#include "data/LocalData.h"
#include "data/NetUtils.h"
#include "engine/Device.h"
#include "sdk/PaySDK.h"
#include "sdk/SDKMgr.h"
#include "sdk/SDKSettings.h"
#include "sdk/services/ReceiptSigner.h"

namespace sdktest {
namespace {

using services::ScriptedStore;

const services::ReceiptSigner::Seed kStoreSeed{'s', 't', 'o', 'r', 'e'};

class Purchases : public SdkWorld {
  protected:
    void SetUp() override {
        SdkWorld::SetUp();
        SDKSettings::Load();
        SDKSettings::StorePublicKey = signer.PublicKeyHex();
        // What the app installs: the record's buy-goods action.
        PaySDK::I().CreditGoods = [](const Table::TableGoods& g) { NetUtils::BuyGoods(&g); };
    }
    void Connect() {
        GoOnline();
        PaySDK::I().Init();
        store->CompleteInit({ScriptedStore::MakeProduct("tessa.diamonds.300", 0.99, "$0.99"),
                             ScriptedStore::MakeProduct("tessa.noads", 2.99, "$2.99"),
                             ScriptedStore::MakeProduct("tessa.mystery", 1, "$1")});
    }
    std::string Receipt(const std::string& product) {
        return signer.Sign(product, "t-1", "2024-01-15T12:00:00Z");
    }
    int Diamonds() { return LocalData::GetUser("").Info.DiamondValue; }
    services::ReceiptSigner signer{kStoreSeed};
};

TEST_F(Purchases, OfflineTheShopSaysNetErrorAndTheNetworkConnectsItWithoutATap) {
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    GoOnline();  // polled: still offline
    PaySDK::I().Init();
    EXPECT_EQ(PaySDK::I().IAPState, IAPState::LoadFailed);
    PaySDK::I().Pay(ChargeParam{101});
    EXPECT_EQ(TakeTip(), "NetError");
    EXPECT_EQ(Param("click_buy_goods", "goodsId"), "101");
    EXPECT_EQ(store->initCount, 0);

    engine::Device::SetInternetReachability(
        engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Seconds(2.2);
    EXPECT_EQ(store->initCount, 1);
    EXPECT_EQ(PaySDK::I().IAPState, IAPState::Loading);
    std::vector<std::string> ids;
    for (const auto& p : store->lastConfiguration.products) ids.push_back(p.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"tessa.diamonds.300", "tessa.diamonds.1000",
                                             "tessa.diamonds.2500", "tessa.noads",
                                             "tessa.monthcard"}));  // no video goods
}

TEST_F(Purchases, StoreProductsWithoutAGoodsRecordAreSkipped) {
    Connect();
    EXPECT_EQ(PaySDK::I().IAPState, IAPState::LoadSuccess);
    ASSERT_EQ(PaySDK::I().goodsDic.size(), 2u);
    const IAPGoods* noads = PaySDK::I().GetGoods(201);
    ASSERT_NE(noads, nullptr);
    EXPECT_EQ(noads->productId(), "tessa.noads");
    EXPECT_EQ(noads->showPrice(), "$2.99");
    EXPECT_EQ(PaySDK::I().GetGoods(999), nullptr);
}

TEST_F(Purchases, APurchaseIsCreditedOnlyWithAVerifiedReceipt) {
    Connect();
    const int before = Diamonds();
    PaySDK::I().Pay(ChargeParam{101});
    ASSERT_EQ(store->purchases, std::vector<std::string>{"tessa.diamonds.300"});
    EXPECT_TRUE(PaySDK::I().InPurchasing);

    services::ReceiptSigner forger(services::ReceiptSigner::Seed{'x'});
    store->CompletePurchase("tessa.diamonds.300", forger.Sign("tessa.diamonds.300", "t", "x"));
    EXPECT_EQ(Diamonds(), before);
    EXPECT_FALSE(PaySDK::I().InPurchasing);
    EXPECT_EQ(TakeTip(), "SignatureInvalid");
    EXPECT_EQ(Param("click_buy_result", "Result"), "failed");
    EXPECT_EQ(Param("click_buy_result", "errorCode"), "SignatureInvalid");
    EXPECT_TRUE(attribution->events.empty());

    PaySDK::I().Pay(ChargeParam{101});
    EXPECT_EQ(store->CompletePurchase("tessa.diamonds.300", Receipt("tessa.diamonds.300")),
              services::PurchaseProcessingResult::Complete);
    Frames(2);
    EXPECT_EQ(Diamonds(), before + 300);
    EXPECT_FALSE(PaySDK::I().InPurchasing);
    ASSERT_EQ(attribution->events.size(), 1u);
    EXPECT_EQ(attribution->events[0].parameters,
              (services::StringPairs{
                  {"productId", "tessa.diamonds.300"}, {"price", "0.99"}, {"result", "success"}}));
}

TEST_F(Purchases, ASecondPurchaseWhileOneRunsWaitsAndUnknownGoodsAreInvalid) {
    Connect();
    PaySDK::I().Pay(ChargeParam{101});
    PaySDK::I().Pay(ChargeParam{201});
    EXPECT_EQ(TakeTip(), "Waiting");
    PaySDK::I().Pay(ChargeParam{401});  // a video goods has no store product
    EXPECT_EQ(TakeTip(), "InvalidValue");
    EXPECT_EQ(store->purchases.size(), 1u);

    store->FailPurchase("tessa.diamonds.300", services::PurchaseFailureReason::UserCancelled);
    EXPECT_EQ(TakeTip(), "UserCancelled");
    EXPECT_EQ(Param("click_buy_result", "goodsId"), "101");
    EXPECT_EQ(Param("click_buy_result", "errorCode"), "UserCancelled");
    PaySDK::I().Pay(ChargeParam{201});
    EXPECT_EQ(store->purchases.size(), 2u);
}

TEST_F(Purchases, WithNoOneToCreditGoodsAPurchaseStaysPendingWithTheStore) {
    Connect();
    PaySDK::I().CreditGoods = nullptr;
    PaySDK::I().Pay(ChargeParam{201});
    EXPECT_EQ(store->CompletePurchase("tessa.noads", Receipt("tessa.noads")),
              services::PurchaseProcessingResult::Pending);
    EXPECT_FALSE(PaySDK::I().InPurchasing);
    EXPECT_FALSE(LocalData::GetComp<CompBag>().HaveNoAds());
}

TEST_F(Purchases, ACompletedProductWithoutGoodsRecordCreditsNothingAndFreesTheShop) {
    Connect();
    PaySDK::I().Pay(ChargeParam{201});
    store->CompletePurchase("tessa.mystery", Receipt("tessa.mystery"));
    EXPECT_FALSE(PaySDK::I().InPurchasing);
    EXPECT_FALSE(LocalData::GetComp<CompBag>().HaveNoAds());
    PaySDK::I().Pay(ChargeParam{101});
    EXPECT_EQ(store->purchases.size(), 2u);  // not "Waiting"
}

TEST_F(Purchases, APurchaseReportedBeforeTheProductListIsCreditedThroughTheGoodsTable) {
    GoOnline();
    PaySDK::I().Init();
    EXPECT_TRUE(PaySDK::I().goodsDic.empty());
    store->CompletePurchase("tessa.noads", Receipt("tessa.noads"));
    Frames(2);
    EXPECT_TRUE(LocalData::GetComp<CompBag>().HaveNoAds());
}

TEST_F(Purchases, LosingTheNetworkDropsTheConnection) {
    Connect();
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Seconds(2.2);
    EXPECT_EQ(PaySDK::I().IAPState, IAPState::LoadFailed);
    EXPECT_FALSE(PaySDK::I().Initialized());
    PaySDK::I().Pay(ChargeParam{101});
    EXPECT_EQ(TakeTip(), "NetError");
    EXPECT_TRUE(store->purchases.empty());
}

}  // namespace
}  // namespace sdktest
