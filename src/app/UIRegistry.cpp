/*
 * Fills KITEConfig with the game's windows, components and asset binders. Each row ties a package
 * and component name to the C++ class given as template argument, and window rows add a UIId and a
 * UIType. Other code then opens windows by that id alone, as LoadingUI does with UIId::Main.
 */
#include "app/UIRegistry.h"

#include "app/LoadingUI.h"
#include "puzzle/CompPictureShape.h"
#include "puzzle/LevelPictureCache.h"
#include "puzzle/PlayerPictures.h"
#include "screens/BtnItem.h"
#include "screens/BtnSetting.h"
#include "screens/CompHint.h"
#include "screens/GameUI.h"
#include "screens/LanguageUI.h"
#include "screens/LevelItem.h"
#include "screens/LikeUI.h"
#include "screens/MainUI.h"
#include "screens/MonthCardUI.h"
#include "screens/ShopUI.h"
#include "screens/TabItem.h"
#include "ui/KITEConfig.h"

void UIRegistry::AddGameRows() {
    // Has a call of its own because MainLoop prepares this window ahead of the rest; the other UI
    // assets load while it is showing, as LoadingMgr's second step.
    KITEConfig::AddLoadingWindow(
        KITEWindowConfig::Of<LoadingUI>(UIId::Loading, UIType::Base, "04_loading", "LoadingUI"));
    KITEConfig::AddComp(KITECompConfig::Create<BtnSetting>("09_common", "btn_setting"));
    KITEConfig::AddWindow(
        KITEWindowConfig::Of<MainUI>(UIId::Main, UIType::Normal, "01_main", "MainUI"));
    // Built while the loading window shows: the hand-over to the main screen has no long frame.
    KITEConfig::AddPreload(UIId::Main);
    // The compiler cannot check these names against the UI packages, so renaming a component there
    // means changing its row too.
    KITEConfig::AddComp(KITECompConfig::Create<LevelItem>("01_main", "list_item"));
    KITEConfig::AddComp(KITECompConfig::Create<TabItem>("01_main", "list_tab"));
    KITEConfig::AddWindow(
        KITEWindowConfig::Of<GameUI>(UIId::Game, UIType::Normal, "05_game", "GameUI"));
    KITEConfig::AddWindow(
        KITEWindowConfig::Of<LikeUI>(UIId::Like, UIType::Pop, "06_like", "LikeUI"));
    KITEConfig::AddWindow(KITEWindowConfig::Of<LanguageUI>(UIId::LanguagePop, UIType::Pop,
                                                           "02_setting", "LanguageUI"));
    KITEConfig::AddWindow(
        KITEWindowConfig::Of<ShopUI>(UIId::ShopUI, UIType::Pop, "03_shop", "ShopUI"));
    // Shares the package "03_shop" with ShopUI; the component name tells them apart.
    KITEConfig::AddWindow(KITEWindowConfig::Of<MonthCardUI>(UIId::MonthCardUI, UIType::Pop,
                                                            "03_shop", "MonthCardUI"));
    KITEConfig::AddComp(KITECompConfig::Create<BtnItem>("09_common", "btn_item"));
    // Binders are handed over as function pointers; this function calls none of them itself.
    KITEConfig::AddAssetBinder(&CompPictureShape::Bind);
    KITEConfig::AddAssetBinder(&CompHint::Bind);
    KITEConfig::AddAssetBinder(&LevelPictureCache::RegisterLoaderSource);
    KITEConfig::AddAssetBinder(&PlayerPictures::MountFolder);  // their "data/pictures/<id>"
}
