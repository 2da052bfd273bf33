/*
 * Runs the shop's windows in a headless engine and drives them with frames and touches, while
 * scripted services answer for the store, the adverts and the analytics. SetUp brings up the
 * engine, services, tables, texts and windows in that order, and the service pointers it keeps let
 * tests answer requests and read what was asked. A test opens a window with Open and acts on it
 * with Tap. ConnectStore has to come before a purchase that should reach the store, and LoadVideo
 * before a video is tapped; WatchVideo then plays what the tap has started.
 */
#include "ShopWorld.h"

#include "core/LocalKey.h"
#include "core/QLocalization.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "screens/AdGate.h"
#include "screens/BtnItem.h"
#include "screens/LanguageUI.h"
#include "screens/LayerHooks.h"
#include "screens/LikeUI.h"
#include "screens/MonthCardUI.h"
#include "screens/ShopUI.h"
#include "sdk/AdMgr.h"
#include "sdk/AnalyticsSDK.h"
#include "sdk/PaySDK.h"
#include "sdk/SDKMgr.h"
#include "sdk/services/PlatformServices.h"
#include "support/UIWorld.h"
#include "tables/DataCache.h"
#include "tables/GoodsBuy.h"
#include "ui/PopUI.h"

namespace shoptest {

namespace {

// T needs a default constructor; the window manager takes ownership of the new window.
template <class T>
void Register(UIId id, const std::string& pkg, const std::string& name) {
    UIManager::I().RegisterUI(id, UIType::Pop, pkg, name, std::make_unique<T>(), false);
}

}  // namespace

void ShopWorld::SetUp() {
    _engine = std::make_unique<testsupport::HeadlessEngine>();
    // The scripted services go in before the SDK code below starts, so that it finds them. These
    // pointers do not own the services.
    store = &services::PlatformServices::Install<services::ScriptedStore>();
    ads = &services::PlatformServices::Install<services::ScriptedAdNetwork>();
    analytics = &services::PlatformServices::Install<services::ScriptedAnalytics>();
    LayerHooks::Install();
    gui::Root::I().Attach();
    engine::GameObject::Create("UIFrame")->AddComponent<testsupport::UIFrame>()->afterLoop = [] {
        AdGate::I().CheckTimeInertAD();
    };
    AdGate::I().ResetTime();
    QCore::QLocalization::I().Init("language/Language", "language/languageKV", LocalKey::LANGUAGE,
                                   QCore::QLocalization::LanguageCode("English"));
    engine::Routines::Start(Table::DataCache::Init("data/"));
    // The tables load in a routine that advances with the frames. The wait gives up after 100, and
    // the fatal check below then keeps the test body from running on empty tables.
    _engine->RunFramesUntil([] { return !Table::DataCache::GetTable<Table::TableGoods>().empty(); },
                            100);
    ASSERT_FALSE(Table::DataCache::GetTable<Table::TableGoods>().empty());
    engine::Routines::Start(AnalyticsSDK::I().InitAnalytics());
    // Answers the dependency check that the analytics start-up has just asked for, so it has to
    // follow that start.
    analytics->CompleteCheck(services::DependencyStatus::Available);
    // Set before any window is built, so that the shop's rows are created as BtnItem.
    gui::Package::SetExtension("ui://09_common/btn_item",
                               [] { return std::make_unique<BtnItem>(); });
    for (const char* pkg : {"kite/09_common", "kite/03_shop", "kite/06_like", "kite/02_setting"})
        gui::Package::AddPackage(pkg);
    Register<PopUI>(UIId::Pop, "09_common", "PopUI");
    Register<ShopUI>(UIId::ShopUI, "03_shop", "ShopUI");
    Register<MonthCardUI>(UIId::MonthCardUI, "03_shop", "MonthCardUI");
    Register<LikeUI>(UIId::Like, "06_like", "LikeUI");
    Register<LanguageUI>(UIId::LanguagePop, "02_setting", "LanguageUI");
}

void ShopWorld::TearDown() {
    _engine.reset();
}

void ShopWorld::Frames(int n) {
    _engine->RunFrames(n);
}

void ShopWorld::Tap(gui::Node* node) {
    ASSERT_NE(node, nullptr);
    const glm::vec2 centre = node->LocalToGlobal({node->width() / 2, node->height() / 2});
    // Node coordinates run down from the top and touches up from the bottom of a screen 1334 high:
    // a centre at y 200 is touched at 1134.
    _engine->Tap({centre.x, 1334.0f - centre.y});
}

void ShopWorld::Open(UIId id) {
    ui().ShowUI(id);
    Frames(30);
    ASSERT_TRUE(ui().CheckUIOpen(id));
}

void ShopWorld::ConnectStore() {
    SDKMgr::I();  // polls the network every SDKMgr::NetPollSeconds
    // Makes a frame as long as the poll interval, so two frames are enough for the network to be
    // noticed; the usual sixtieth of a second is restored before anything else runs.
    _engine->SetDelta(SDKMgr::NetPollSeconds);
    Frames(2);
    _engine->SetDelta(1.0f / 60.0f);
    ASSERT_TRUE(SDKMgr::I().NetAvailable());
    PaySDK::I().Init();
    std::vector<services::Product> products;
    for (const Table::TableGoods* g : Table::DataCache::GetTable<Table::TableGoods>())
        if (g->BuyType == static_cast<int>(Table::GoodsBuy::Cash))
            products.push_back(
                services::ScriptedStore::MakeProduct(g->GooglePlayId, 0.99, "$0.99"));
    // Answers the request made by PaySDK's Init, so it has to come after it. Goods paid for by
    // video are left out of the products.
    store->CompleteInit(products);
    ASSERT_TRUE(PaySDK::I().Initialized());
}

void ShopWorld::LoadVideo() {
    AdMgr::I().InitAd("test-video");
    // The rewarded ad is created once the service has started, so it can be looked up and loaded
    // only after this answer.
    ads->CompleteInit();
    ASSERT_NE(ads->LastRewarded(), nullptr);
    ads->LastRewarded()->DeliverLoaded();
    Frames();
}

void ShopWorld::WatchVideo(bool rewarded) {
    // Kept from the start, because closing the video makes the ad manager request another, and
    // LastRewarded would then return that one.
    services::ScriptedRewardedAd* ad = ads->LastRewarded();
    ASSERT_NE(ad, nullptr);
    ASSERT_EQ(ad->showCount, 1);
    ad->Open();
    // The reward has to come before the close, which reports whether it was earned. The frames
    // afterwards carry the answer to the shop.
    if (rewarded)
        ad->EarnReward();
    ad->Close();
    Frames(3);
}

std::string ShopWorld::Local(const std::string& key) const {
    return QCore::QLocalization::I().Local(key);
}

}  // namespace shoptest
