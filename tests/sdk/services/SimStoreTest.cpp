// The simulated store: products and prices from the shipped catalogue, the purchase dialog's
// buy / cancel / test failures, its words from the game, signed receipts, a second purchase
// while one runs, offline.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SimWorld.h"
#include "engine/Device.h"
#include "sdk/services/PurchaseDialog.h"
#include "sdk/services/ReceiptValidator.h"
#include "sdk/services/SimStore.h"

namespace services {
namespace {

// Records what the store reports.
class Listener : public StoreListener {
  public:
    // The controller stays null until this call, which is how the tests tell a connected store
    // from one that failed to start.
    void OnInitialized(StoreController* c, ExtensionProvider* e) override {
        controller = c;
        extensions = e;
    }
    void OnInitializeFailed(InitializationFailureReason reason) override {
        log.push_back("initfailed:" + ToString(reason));
    }
    // Copies the receipt and transaction id out of the product during the callback. The receipt is
    // that of the latest purchase, while transactions collects the ids of them all.
    PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& e) override {
        log.push_back("purchased:" + e.purchasedProduct->definition.id);
        receipt = e.purchasedProduct->receipt;
        transactions.push_back(e.purchasedProduct->transactionID);
        return PurchaseProcessingResult::Complete;
    }
    // The product may be null, and is then logged as "?".
    void OnPurchaseFailed(const Product* p, PurchaseFailureReason reason) override {
        log.push_back("failed:" + (p ? p->definition.id : std::string("?")) + ":" +
                      ToString(reason));
    }
    StoreController* controller = nullptr;
    ExtensionProvider* extensions = nullptr;
    std::vector<std::string> log;
    std::string receipt;
    std::vector<std::string> transactions;
};

using Log = std::vector<std::string>;

class SimStoreTest : public SimWorld {
  protected:
    // Runs 36 frames after the request, because the store answers through the frame loop and not
    // from within Initialize.
    void Connect() {
        Connect(store, listener);
        Seconds(0.6);
    }
    // Sends the request without running frames, so a test can connect a second store and let both
    // answer during one wait. The catalogue does not offer "tessa.unknown", which gives the tests
    // a product that cannot be bought.
    static void Connect(SimStore& to, Listener& as) {
        ConfigurationBuilder b;
        b.AddProduct("tessa.noads", ProductType::Consumable)
            .AddProduct("tessa.diamonds.300", ProductType::Consumable)
            .AddProduct("tessa.unknown", ProductType::Consumable);
        to.Initialize(&as, b);
    }
    void Buy(const std::string& id) { Buy(listener, id); }
    // Uses the listener's controller unchecked, so the store must have connected first. The one
    // frame lets the dialog open or a refusal reach the listener.
    void Buy(Listener& as, const std::string& id) {
        as.controller->InitiatePurchase(as.controller->products().WithID(id));
        Frames(1);
    }
    // The assertion leaves only this helper, and the calling test goes on. The tap itself takes
    // two frames, and one more follows for the answer to be delivered.
    void Choose(PurchaseDialog::Choice c) {
        ASSERT_NE(PurchaseDialog::Current(), nullptr);
        Tap(PurchaseDialog::Current()->ButtonFor(c));
        Frames(1);
    }
    SimStore store;
    Listener listener;
};

TEST_F(SimStoreTest, ListsTheCatalogueAndSignsWhatIsBought) {
    Connect();
    ASSERT_NE(listener.controller, nullptr);
    EXPECT_NE(listener.extensions, nullptr);
    const ProductCollection& products = listener.controller->products();
    // A product missing from the catalogue is still listed, but marked as not available, so three
    // requests give three entries.
    ASSERT_EQ(products.all.size(), 3u);
    const Product* noads = products.WithID("tessa.noads");
    EXPECT_TRUE(noads->availableToPurchase);
    EXPECT_EQ(noads->metadata.localizedPriceString, "$2.99");
    EXPECT_DOUBLE_EQ(noads->metadata.localizedPrice, 2.99);
    EXPECT_EQ(noads->metadata.isoCurrencyCode, "USD");
    EXPECT_EQ(noads->metadata.localizedTitle, "Remove Ads");
    EXPECT_FALSE(products.WithID("tessa.unknown")->availableToPurchase);

    Buy("tessa.noads");
    Screenshot("sdk_purchase_dialog.png");
    Choose(PurchaseDialog::Choice::Buy);
    EXPECT_EQ(listener.log, Log{"purchased:tessa.noads"});
    EXPECT_TRUE(
        ReceiptValidator::Validate(listener.receipt, "tessa.noads", SimStore::TestPublicKeyHex())
            .valid);
}

// The game hands the dialog its words; what it leaves unanswered stays the store's own.
TEST_F(SimStoreTest, TheDialogSpeaksTheGamesWords) {
    Connect();
    // Two keys get words. The empty answer for any other key is why the Cancel button below still
    // reads "Cancel".
    PurchaseDialog::SetWords([](const std::string& key) {
        return key == "buy" ? "Kaufen" : key == "title:tessa.noads" ? "Werbung entfernen" : "";
    });
    Buy("tessa.noads");
    PurchaseDialog* dialog = PurchaseDialog::Current();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->ButtonFor(PurchaseDialog::Choice::Buy)->text(), "Kaufen");
    EXPECT_EQ(dialog->GetChild("title")->text(), "Werbung entfernen");
    EXPECT_EQ(dialog->GetChild("price")->text(), "$2.99");
    EXPECT_EQ(dialog->ButtonFor(PurchaseDialog::Choice::Cancel)->text(), "Cancel");
    // The words are set on the class, not on this dialog, so they are cleared to keep them out of
    // other tests.
    PurchaseDialog::SetWords({});
    Choose(PurchaseDialog::Choice::Cancel);
}

// Detaches while the dialog is open. The empty log covers both the answer to the purchase under
// way and the refusal of the one tried afterwards.
TEST_F(SimStoreTest, ADetachedListenerHearsNothingMore) {
    Connect();
    Buy("tessa.noads");
    store.Detach(&listener);
    Choose(PurchaseDialog::Choice::Buy);
    Buy("tessa.diamonds.300");  // refused while the dialog's answer is dropped
    Frames(2);
    EXPECT_EQ(listener.log, Log{});
}

TEST_F(SimStoreTest, EveryOtherAnswerOfTheDialogIsAFailureWithItsReason) {
    Connect();
    struct Case {
        PurchaseDialog::Choice choice;
        std::string reported;
    } cases[] = {
        {PurchaseDialog::Choice::Cancel, "failed:tessa.noads:UserCancelled"},
        {PurchaseDialog::Choice::Declined, "failed:tessa.noads:PaymentDeclined"},
        {PurchaseDialog::Choice::Pending, "failed:tessa.noads:ExistingPurchasePending"},
        {PurchaseDialog::Choice::Unavailable, "failed:tessa.noads:ProductUnavailable"},
    };
    // Each pass answers its dialog before the next Buy, which would otherwise be refused as
    // ExistingPurchasePending.
    for (const Case& c : cases) {
        listener.log.clear();
        Buy("tessa.noads");
        Choose(c.choice);
        EXPECT_EQ(listener.log, Log{c.reported});
    }
    listener.log.clear();
    Buy("tessa.noads");
    // A forged purchase is reported like a real one, so a listener learns of the forgery only by
    // validating the receipt.
    Choose(PurchaseDialog::Choice::Forged);
    EXPECT_EQ(listener.log, Log{"purchased:tessa.noads"});
    EXPECT_FALSE(
        ReceiptValidator::Validate(listener.receipt, "tessa.noads", SimStore::TestPublicKeyHex())
            .valid);
}

TEST_F(SimStoreTest, ASecondPurchaseWhileTheDialogIsOpenIsPendingAndInjectionsApplyOnce) {
    Connect();
    Buy("tessa.noads");
    Buy("tessa.diamonds.300");
    EXPECT_EQ(listener.log, Log{"failed:tessa.diamonds.300:ExistingPurchasePending"});
    // An unavailable product gets its own reason even while a dialog is open, so that reason takes
    // precedence over the pending one.
    Buy("tessa.unknown");
    EXPECT_EQ(listener.log.back(), "failed:tessa.unknown:ProductUnavailable");
    Choose(PurchaseDialog::Choice::Cancel);

    listener.log.clear();
    // The injected failure overrides the Buy answer of the next purchase and is then used up: the
    // first purchase fails with Unknown, the second goes through.
    store.InjectFailure(PurchaseFailureReason::Unknown);
    Buy("tessa.noads");
    Choose(PurchaseDialog::Choice::Buy);
    Buy("tessa.noads");
    Choose(PurchaseDialog::Choice::Buy);
    EXPECT_EQ(listener.log, (Log{"failed:tessa.noads:Unknown", "purchased:tessa.noads"}));
}

// Two runs of the game that buy in the same second (the clock does not move here), even with the
// same --seed, must not hand out one id twice: the second would be refused as a replay.
TEST_F(SimStoreTest, TransactionIdsAreUniqueAcrossRunsInTheSameSecond) {
    _engine->SetClock(std::chrono::system_clock::from_time_t(1'800'000'000));
    SimStore secondRun;
    Listener secondListener;
    // This store is connected without a wait. The fixture's Connect on the next line then runs the
    // frames in which both answer.
    Connect(secondRun, secondListener);
    Connect();
    for (Listener* run : {&listener, &secondListener}) {
        // Two stores with two purchases each give four ids, which covers repeats within a run as
        // well as across runs.
        for (int i = 0; i < 2; ++i) {
            Buy(*run, "tessa.noads");
            Choose(PurchaseDialog::Choice::Buy);
        }
    }
    std::vector<std::string> ids = listener.transactions;
    ids.insert(ids.end(), secondListener.transactions.begin(), secondListener.transactions.end());
    ASSERT_EQ(ids.size(), 4u);
    // Sorting puts equal ids side by side, so adjacent_find reaches the end only when all four
    // differ.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << ids[0] << " " << ids[2];
}

TEST_F(SimStoreTest, OfflineTheStoreCannotBeReached) {
    // Must come before Connect, since the store is to find the network gone when it initializes.
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Connect();
    EXPECT_EQ(listener.controller, nullptr);
    EXPECT_EQ(listener.log, Log{"initfailed:PurchasingUnavailable"});
}

}  // namespace
}  // namespace services
