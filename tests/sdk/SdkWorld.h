#pragma once
// A headless run of the game's platform services over scriptable doubles of the services: the
// real frame loop with event delivery and the window manager's loop every frame, the real
// tables and player record, the common pop-up for tips, the SDK manager polling the network.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "sdk/services/ScriptedAdNetwork.h"
#include "sdk/services/ScriptedAnalytics.h"
#include "sdk/services/ScriptedAndroidBridge.h"
#include "sdk/services/ScriptedStore.h"
#include "support/HeadlessEngine.h"

namespace sdktest {

class SdkWorld : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    void Frames(int n = 1) { _engine->RunFrames(n); }
    // Seconds of frames at the 1/60 s step.
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
    testsupport::HeadlessEngine& engine() { return *_engine; }
    // Runs frames until the SDK manager has seen the network (the first 2-second poll).
    void GoOnline();
    // Starts the ad services and completes the network's start-up.
    void StartAds();
    // The text of the tip shown now ("" when none), which is then closed.
    std::string TakeTip();
    // How often `name` was heard on the event bus since SetUp, and the payloads.
    int Heard(const std::string& name) const;
    std::vector<std::any> Payloads(const std::string& name) const;
    void Listen(const std::string& name);
    // Analytics events of that name and the value of one parameter in each.
    int Reported(const std::string& name) const;
    std::string Param(const std::string& name, const std::string& key, int index = 0) const;

    services::ScriptedAdNetwork* net = nullptr;
    services::ScriptedStore* store = nullptr;
    services::ScriptedAnalytics* analytics = nullptr;
    services::ScriptedAttribution* attribution = nullptr;
    services::ScriptedAndroidBridge* bridge = nullptr;

  private:
    void OnHeard(const std::string& name, const std::any& data);
    std::unique_ptr<testsupport::HeadlessEngine> _engine;
    std::vector<std::pair<std::string, std::any>> _heard;
};

}  // namespace sdktest
