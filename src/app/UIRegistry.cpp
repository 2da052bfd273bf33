#include "app/UIRegistry.h"

#include <algorithm>

#include "app/LoadingUI.h"
#include "puzzle/CompPictureShape.h"
#include "puzzle/LevelPicture.h"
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

namespace {

void AddWindow(std::vector<KITEWindowConfig>& rows, KITEWindowConfig row) {
    const bool known = std::any_of(rows.begin(), rows.end(),
                                   [&](const KITEWindowConfig& r) { return r.id == row.id; });
    if (!known)
        rows.push_back(std::move(row));
}

void AddComp(KITECompConfig row) {
    auto& rows = KITEConfig::AllUIComps;
    const bool known = std::any_of(rows.begin(), rows.end(),
                                   [&](const KITECompConfig& r) { return r.url == row.url; });
    if (!known)
        rows.push_back(std::move(row));
}

}  // namespace

void UIRegistry::AddGameRows() {
    AddWindow(KITEConfig::LoadingCfgs, KITEWindowConfig::Of<LoadingUI>(UIId::Loading, UIType::Base,
                                                                       "04_loading", "LoadingUI"));
    AddComp(KITECompConfig::Create<BtnSetting>("09_common", "btn_setting"));
    AddWindow(KITEConfig::AllUIWindows,
              KITEWindowConfig::Of<MainUI>(UIId::Main, UIType::Normal, "01_main", "MainUI"));
    AddComp(KITECompConfig::Create<LevelItem>("01_main", "list_item"));
    AddComp(KITECompConfig::Create<TabItem>("01_main", "list_tab"));
    AddWindow(KITEConfig::AllUIWindows,
              KITEWindowConfig::Of<GameUI>(UIId::Game, UIType::Normal, "05_game", "GameUI"));
    AddWindow(KITEConfig::AllUIWindows,
              KITEWindowConfig::Of<LikeUI>(UIId::Like, UIType::Pop, "06_like", "LikeUI"));
    AddWindow(KITEConfig::AllUIWindows,
              KITEWindowConfig::Of<LanguageUI>(UIId::LanguagePop, UIType::Pop, "02_setting",
                                               "LanguageUI"));
    AddWindow(KITEConfig::AllUIWindows,
              KITEWindowConfig::Of<ShopUI>(UIId::ShopUI, UIType::Pop, "03_shop", "ShopUI"));
    AddWindow(KITEConfig::AllUIWindows,
              KITEWindowConfig::Of<MonthCardUI>(UIId::MonthCardUI, UIType::Pop, "03_shop",
                                                "MonthCardUI"));
    AddComp(KITECompConfig::Create<BtnItem>("09_common", "btn_item"));
    static bool bindersAdded = false;
    if (!bindersAdded) {
        KITEConfig::AssetBinders.push_back(&CompPictureShape::Bind);
        KITEConfig::AssetBinders.push_back(&CompHint::Bind);
        KITEConfig::AssetBinders.push_back(&LevelPicture::RegisterLoaderSource);
        bindersAdded = true;
    }
}
