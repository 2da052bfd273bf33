#include "ui/KITEConfig.h"

#include "ui/PopUI.h"

// Only the window framework's own rows: the game's windows and components are added at start-up
// by app/UIRegistry.cpp, above every folder whose classes they name.

std::vector<KITEFontConfig> KITEConfig::AllFonts;
std::vector<KITEWindowConfig> KITEConfig::LoadingCfgs;
std::vector<std::string> KITEConfig::PrePackages = {"kite/09_common"};
std::vector<std::string> KITEConfig::ExtraPackage;
std::vector<UIId> KITEConfig::PreloadUI;
std::vector<KITEWindowConfig> KITEConfig::AllUIWindows = {
    KITEWindowConfig::Of<PopUI>(UIId::Pop, UIType::Pop, "09_common", "PopUI"),
};
std::vector<KITECompConfig> KITEConfig::AllUIComps;
std::vector<std::function<void()>> KITEConfig::AssetBinders;
