#pragma once
// The window registry's content: which windows exist, which package items are built as game
// classes, which packages load first, and the UI's sound and music names.
//
// The tables hold the rows of this folder's own classes. Folders above the window framework add
// the rows of their classes at start-up, before UIManager::InitLoadingUI / InitOtherAssets:
//   KITEConfig::AddWindow(KITEWindowConfig::Of<MainUI>(UIId::Main, UIType::Normal, "01_main",
//                                                      "MainUI"));
//   KITEConfig::AddComp(KITECompConfig::Create<LevelItem>("01_main", "list_item"));
//   KITEConfig::AddAssetBinder(&LevelPictureCache::RegisterLoaderSource);
// The game's rows are added in app/UIRegistry.cpp (this folder cannot name the classes above it).
//
// The added rows belong to the run: the first one added records, with the engine's tear-down,
// the tables' return to this folder's own rows, so the next run starts from those. A row for an
// id (a component's URL, a binder) that is already there is kept, so a test's stand-in window
// added before the game's rows takes that id's place for the run.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/TypeName.h"
#include "gui/Component.h"
#include "ui/UIId.h"
#include "ui/UIType.h"
#include "ui/UIWindow.h"

// One registry row: the window class is instantiated once, through `win`.
struct KITEWindowConfig {
    UIId id = UIId::None;
    UIType type = UIType::Base;
    std::string packageName;
    std::string uiName;
    std::function<std::unique_ptr<UIWindow>()> win;
    bool blur = false;

    template <class T>
    static KITEWindowConfig Of(UIId id, UIType type, std::string packageName, std::string uiName) {
        return {id,
                type,
                std::move(packageName),
                std::move(uiName),
                [] { return std::unique_ptr<UIWindow>(new T()); },
                false};
    }
};

// A package item that the toolkit builds as one of the game's component classes.
struct KITECompConfig {
    std::string url;  // "ui://<pkgName>/<resName>"
    std::string pkgName;
    std::string resName;
    std::function<std::unique_ptr<gui::Component>()> type;

    // compName null: the class's own name.
    template <class T>
    static KITECompConfig Create(const std::string& packageName, const char* compName = nullptr) {
        std::string res = compName ? compName : QCore::TypeName<T>();
        return {"ui://" + packageName + "/" + res, packageName, res,
                [] { return std::unique_ptr<gui::Component>(new T()); }};
    }
};

// A font registered with the toolkit under an alias.
struct KITEFontConfig {
    std::string fileName;
    std::string alias;
};

struct KITEConfig {
    static inline const std::string LayerNameUI = "UI";
    static inline const std::string LayerNameUIPop = "UIPop";
    // Empty: the button sound is SOUND_BUTTON.
    static inline const std::string BtnSoundUrl = "";
    static inline const std::string MUSIC_BGM = "music/bgm_land2";
    static inline const std::string SOUND_BUTTON = "music/button_click";

    static std::vector<KITEFontConfig> AllFonts;
    static std::vector<KITEWindowConfig> LoadingCfgs;
    static std::vector<std::string> PrePackages;
    static std::vector<std::string> ExtraPackage;
    static std::vector<UIId> PreloadUI;
    static std::vector<KITEWindowConfig> AllUIWindows;
    static std::vector<KITECompConfig> AllUIComps;
    // Binding steps of the folders above (component classes that bind themselves, loader
    // sources); InitOtherAssets runs them together with the component rows.
    static std::vector<void (*)()> AssetBinders;

    static void AddLoadingWindow(KITEWindowConfig row);
    static void AddWindow(KITEWindowConfig row);
    static void AddComp(KITECompConfig row);
    static void AddAssetBinder(void (*bind)());
    // A window built (and its first drawing prepared) at start-up, ahead of its first showing.
    static void AddPreload(UIId id);
    // Back to this folder's own rows (the tear-down's step).
    static void Reset();
};
