/*
 * Holds the registry tables and the calls that add rows to them. The tables start with this
 * folder's own rows; the Add functions append to them and skip a row whose key is already present.
 * The first addition of a run also records Reset, which puts the starting rows back and rearms
 * that recording for the next run.
 */
#include "ui/KITEConfig.h"

#include <algorithm>

#include "engine/Teardown.h"
#include "ui/PopUI.h"

// Only the window framework's own rows: the game's windows and components are added at start-up
// by app/UIRegistry.cpp, above every folder whose classes they name.

namespace {

// Used by both the table definition below and Reset, so the first run and later ones start from
// the same packages.
std::vector<std::string> OwnPrePackages() {
    return {"kite/09_common"};
}

std::vector<KITEWindowConfig> OwnWindows() {
    return {KITEWindowConfig::Of<PopUI>(UIId::Pop, UIType::Pop, "09_common", "PopUI")};
}

bool g_addedThisRun = false;  // this run's additions are recorded with the tear-down

void RecordAdditions() {
    if (g_addedThisRun)
        return;
    // Later additions return early on this flag, so Reset is recorded once per run, not once per
    // row.
    g_addedThisRun = true;
    engine::Teardown::Record(KITEConfig::Reset);
}

// Duplicates are looked for in the given table only, so one id may stand in both LoadingCfgs and
// AllUIWindows.
void AddWindowTo(std::vector<KITEWindowConfig>& rows, KITEWindowConfig row) {
    RecordAdditions();
    const bool known = std::any_of(rows.begin(), rows.end(),
                                   [&](const KITEWindowConfig& r) { return r.id == row.id; });
    if (!known)
        rows.push_back(std::move(row));
}

}  // namespace

std::vector<KITEFontConfig> KITEConfig::AllFonts;
std::vector<KITEWindowConfig> KITEConfig::LoadingCfgs;
std::vector<std::string> KITEConfig::PrePackages = OwnPrePackages();
std::vector<std::string> KITEConfig::ExtraPackage;
std::vector<UIId> KITEConfig::PreloadUI;
std::vector<KITEWindowConfig> KITEConfig::AllUIWindows = OwnWindows();
std::vector<KITECompConfig> KITEConfig::AllUIComps;
std::vector<void (*)()> KITEConfig::AssetBinders;

void KITEConfig::AddLoadingWindow(KITEWindowConfig row) {
    AddWindowTo(LoadingCfgs, std::move(row));
}

void KITEConfig::AddWindow(KITEWindowConfig row) {
    AddWindowTo(AllUIWindows, std::move(row));
}

void KITEConfig::AddComp(KITECompConfig row) {
    RecordAdditions();
    const bool known = std::any_of(AllUIComps.begin(), AllUIComps.end(),
                                   [&](const KITECompConfig& r) { return r.url == row.url; });
    if (!known)
        AllUIComps.push_back(std::move(row));
}

void KITEConfig::AddAssetBinder(void (*bind)()) {
    RecordAdditions();
    if (std::find(AssetBinders.begin(), AssetBinders.end(), bind) == AssetBinders.end())
        AssetBinders.push_back(bind);
}

void KITEConfig::AddPreload(UIId id) {
    RecordAdditions();
    if (std::find(PreloadUI.begin(), PreloadUI.end(), id) == PreloadUI.end())
        PreloadUI.push_back(id);
}

void KITEConfig::Reset() {
    AllFonts.clear();
    LoadingCfgs.clear();
    PrePackages = OwnPrePackages();
    ExtraPackage.clear();
    PreloadUI.clear();
    AllUIWindows = OwnWindows();
    AllUIComps.clear();
    AssetBinders.clear();
    // Without this the next run's additions would not record Reset and would carry over into the
    // run after it.
    g_addedThisRun = false;
}
