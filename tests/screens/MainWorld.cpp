/*
 * Builds the engine, services, tables and windows that the main-screen tests run on, and turns
 * test steps into taps, clicks and frames. SetUp creates the engine first, because everything
 * after it is installed or run on that engine, and TearDown drops it. The tap helpers look an item
 * up in the main window's lists, so OpenMain has to run before them. Each tap or answer then runs
 * 40 frames, giving the animations and windows it starts time to settle before the test looks.
 */
#include "MainWorld.h"

#include "core/LocalKey.h"
#include "core/QLocalization.h"
#include "data/LocalData.h"
#include "engine/GameObject.h"
#include "gui/Button.h"
#include "gui/List.h"
#include "gui/Package.h"
#include "gui/Root.h"
#include "puzzle/LevelPictureCache.h"
#include "screens/AdGate.h"
#include "screens/BtnSetting.h"
#include "screens/LayerHooks.h"
#include "sdk/services/PlatformServices.h"
#include "sdk/services/ScriptedAnalytics.h"
#include "sdk/services/ScriptedAndroidBridge.h"
#include "sdk/services/ScriptedStore.h"
#include "support/Fixtures.h"
#include "support/UIWorld.h"
#include "tables/DataCache.h"
#include "ui/KITEConfig.h"

namespace screenstest {

void MainWorld::SetUp() {
    _engine = std::make_unique<testsupport::HeadlessEngine>();
    // The stand-in screens have no in-animation, and their windows say so.
    _engine->ExpectError("[Screen] has no Transition named:[UIAnimate]");
    using services::PlatformServices;
    // The pointer is kept so that tests can reach the installed ad network; the fixture does not
    // own it.
    net = &PlatformServices::Install<services::ScriptedAdNetwork>();
    PlatformServices::Install<services::ScriptedStore>();
    PlatformServices::Install<services::ScriptedAnalytics>();
    PlatformServices::Install<services::ScriptedAttribution>();
    PlatformServices::Install<services::ScriptedAndroidBridge>();
    LayerHooks::Install();
    gui::Root::I().Attach();
    QCore::QLocalization::I().Init("language/Language", "language/languageKV", LocalKey::LANGUAGE,
                                   1);
    engine::GameObject::Create("GameFrame")->AddComponent<testsupport::UIFrame>()->afterLoop = [] {
        AdGate::I().CheckTimeInertAD();
    };
    AdGate::I().ResetTime();
    _engine->RunRoutine(Table::DataCache::Init("data/"));

    // These factories make the list items come out as LevelItem and TabItem. Without them the
    // casts in Level() and Tab() would give null.
    gui::Package::SetExtension("ui://09_common/btn_setting",
                               [] { return std::make_unique<BtnSetting>(); });
    gui::Package::SetExtension("ui://01_main/list_item",
                               [] { return std::make_unique<LevelItem>(); });
    gui::Package::SetExtension("ui://01_main/list_tab", [] { return std::make_unique<TabItem>(); });
    LevelPictureCache::RegisterLoaderSource();
    gui::Package::AddPackageFromText(testsupport::ReadFixture("screens/standin.json"),
                                     "kite/standin");
    _engine->RunRoutine(UIManager::I().InitOtherAssets());
    gui::Package::AddPackage("kite/01_main");
    UIManager::I().RegisterUI(UIId::Main, UIType::Normal, "01_main", "MainUI",
                              std::make_unique<MainUI>(), false);
    game = AddStandIn(UIId::Game, UIType::Normal);
    shop = AddStandIn(UIId::ShopUI, UIType::Pop);
}

StandIn* MainWorld::AddStandIn(UIId id, UIType type) {
    auto win = std::make_unique<StandIn>();
    StandIn* raw = win.get();
    UIManager::I().RegisterUI(id, type, "standin", "Screen", std::move(win), false);
    return raw;
}

void MainWorld::TearDown() {
    _engine.reset();
}

void MainWorld::OpenMain() {
    UIManager::I().ShowUI(UIId::Main);
    Frames(40);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(UIManager::I().CheckUIOpen(UIId::Main));
}

LevelItem* MainWorld::Level(int index) {
    return dynamic_cast<LevelItem*>(main()->levelList->GetChildAt(index));
}

TabItem* MainWorld::Tab(int index) {
    return dynamic_cast<TabItem*>(main()->tabList->GetChildAt(index));
}

void MainWorld::TapLevel(int index) {
    LevelItem* item = Level(index);
    ASSERT_NE(item, nullptr);
    const glm::vec2 c = item->LocalToGlobal({item->width() / 2, item->height() / 2});
    // Layout y grows downwards and tap y upwards, over a height of 1334: a centre at y 300 is
    // tapped at 1034.
    engine().Tap({c.x, 1334 - c.y});
    Frames(40);
}

void MainWorld::TapTab(int index) {
    TabItem* item = Tab(index);
    ASSERT_NE(item, nullptr);
    const glm::vec2 c = item->LocalToGlobal({item->width() / 2, item->height() / 2});
    engine().Tap({c.x, 1334 - c.y});
    Frames(40);
}

std::string MainWorld::PopText() {
    UIWindow* pop = UIManager::I().GetShownUI(UIId::Pop);
    if (!pop)
        return "";
    const std::string title = pop->GetChild("title")->text();
    // The pop-up's text sits in one of two fields, so an empty title means the text is in title_4.
    return title.empty() ? pop->GetChild("title_4")->text() : title;
}

void MainWorld::Answer(bool yes) {
    UIWindow* pop = UIManager::I().GetShownUI(UIId::Pop);
    ASSERT_NE(pop, nullptr);
    // Fires the button's click directly, without a pointer event, so its place on the screen does
    // not matter.
    pop->GetButton(yes ? "btn_yes" : "btn_no")->FireClick();
    Frames(40);
}

int MainWorld::Diamonds() {
    // Reads the player's record, not the label, so tests can check the shown number against it.
    return LocalData::GetUser("").Info.DiamondValue;
}

}  // namespace screenstest
