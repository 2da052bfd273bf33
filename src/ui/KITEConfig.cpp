#include "ui/KITEConfig.h"

#include "ui/PopUI.h"

std::vector<KITEFontConfig> KITEConfig::AllFonts;
std::vector<KITEWindowConfig> KITEConfig::LoadingCfgs;
std::vector<std::string> KITEConfig::PrePackages = {"kite/09_common"};
std::vector<std::string> KITEConfig::ExtraPackage;
std::vector<UIId> KITEConfig::PreloadUI;
std::vector<KITEWindowConfig> KITEConfig::AllUIWindows = {
    KITEWindowConfig::Of<PopUI>(UIId::Pop, UIType::Pop, "09_common", "PopUI"),
};
std::vector<KITECompConfig> KITEConfig::AllUIComps;
