#pragma once
// A headless run of the main screen: the real frame loop with event delivery and the window
// manager's loop every frame, the real tables, packages and player record in a temporary data
// folder, scripted platform services, and plain recording windows standing in for the screens
// the main screen opens (game, shop, month card).
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "screens/LevelItem.h"
#include "screens/MainUI.h"
#include "screens/TabItem.h"
#include "sdk/services/ScriptedAdNetwork.h"
#include "support/HeadlessEngine.h"
#include "ui/UIManager.h"

namespace screenstest {

// A window that remembers the init parameter of each showing.
class StandIn : public UIWindow {
  public:
    std::vector<std::any> shown;

  protected:
    void OnShown() override { shown.push_back(_initParam); }
};

class MainWorld : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void Frames(int n = 1) { _engine->RunFrames(n); }
    testsupport::HeadlessEngine& engine() { return *_engine; }
    // Shows the main screen and runs frames until it has played in.
    void OpenMain();
    MainUI* main() { return static_cast<MainUI*>(UIManager::I().GetUI(UIId::Main)); }
    LevelItem* Level(int index);
    TabItem* Tab(int index);
    void TapLevel(int index);
    void TapTab(int index);
    // The page of the common pop-up now shown (empty when none) and its text; Answer closes it.
    std::string PopText();
    bool PopShown() { return UIManager::I().CheckUIOpen(UIId::Pop); }
    void Answer(bool yes);
    int Diamonds();

    StandIn* game = nullptr;
    StandIn* shop = nullptr;
    services::ScriptedAdNetwork* net = nullptr;

    StandIn* AddStandIn(UIId id, UIType type);

  private:
    std::unique_ptr<testsupport::HeadlessEngine> _engine;
};

}  // namespace screenstest
