#pragma once
// A headless run of the shop and its dialogs for tests: the real frame loop with what the main
// loop does for the UI each frame (event delivery, UILoop), the shipped tables, texts and UI
// packages, a fresh player record, and scriptable store, ad network and analytics services.
// The shop, month card, rating, language and common pop-up windows are registered.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sdk/services/ScriptedAdNetwork.h"
#include "sdk/services/ScriptedAnalytics.h"
#include "sdk/services/ScriptedStore.h"
#include "support/HeadlessEngine.h"
#include "ui/UIManager.h"

namespace gui {
class Node;
}

namespace shoptest {

class ShopWorld : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void Frames(int n = 1);
    // A real touch on the centre of the node (down one frame, up the next).
    void Tap(gui::Node* node);
    // Opens a window and runs the frames that show it and play its in-animation.
    void Open(UIId id);
    // Answers the store's start-up with every cash goods of the table.
    void ConnectStore();
    // Starts the ad service with one rewarded video loaded.
    void LoadVideo();
    // Plays the loaded video to its end, with or without the reward.
    void WatchVideo(bool rewarded);
    std::string Local(const std::string& key) const;

    UIManager& ui() { return UIManager::I(); }
    testsupport::HeadlessEngine& engine() { return *_engine; }

    services::ScriptedStore* store = nullptr;
    services::ScriptedAdNetwork* ads = nullptr;
    services::ScriptedAnalytics* analytics = nullptr;

  private:
    std::unique_ptr<testsupport::HeadlessEngine> _engine;
};

}  // namespace shoptest
