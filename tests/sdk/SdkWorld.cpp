/*
 * Builds the headless game that the SDK tests run in and gives them ways to drive it and read the
 * outcome. SetUp() starts with the engine, since the loading routines run on it, and installs the
 * service doubles before analytics starts and looks for them. Tests then move time on by running
 * frames. Events named through Listen() gather in _heard, which Heard() and Payloads() read, while
 * Reported() and Param() read the analytics double.
 */
#include "SdkWorld.h"

#include "core/QEventMgr.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "gui/Root.h"
#include "sdk/AnalyticsSDK.h"
#include "sdk/SDKMgr.h"
#include "sdk/services/PlatformServices.h"
#include "support/UIWorld.h"
#include "tables/DataCache.h"
#include "ui/UIManager.h"

namespace sdktest {

void SdkWorld::SetUp() {
    _engine = std::make_unique<testsupport::HeadlessEngine>();
    engine::Device::SetDevelopmentBuild(false);
    using services::PlatformServices;
    net = &PlatformServices::Install<services::ScriptedAdNetwork>();
    store = &PlatformServices::Install<services::ScriptedStore>();
    analytics = &PlatformServices::Install<services::ScriptedAnalytics>();
    attribution = &PlatformServices::Install<services::ScriptedAttribution>();
    bridge = &PlatformServices::Install<services::ScriptedAndroidBridge>();
    gui::Root::I().Attach();
    engine::GameObject::Create("GameFrame")->AddComponent<testsupport::UIFrame>();
    _engine->RunRoutine(Table::DataCache::Init("data/"));
    _engine->RunRoutine(UIManager::I().InitOtherAssets());
    _engine->RunRoutine(AnalyticsSDK::I().InitAnalytics());
    analytics->CompleteCheck(services::DependencyStatus::Available);
    // Removes what start-up reported, such as login, so that tests find only their own events.
    analytics->events.clear();
}

void SdkWorld::TearDown() {
    _engine.reset();
}

void SdkWorld::GoOnline() {
    SDKMgr::I();
    // 126 frames, just over the 2 s that have to pass before a poll.
    Seconds(2.1);
}

void SdkWorld::StartAds() {
    GoOnline();
    SDKMgr::I().InitSDK();
    net->CompleteInit();
    Frames(1);
}

std::string SdkWorld::TakeTip() {
    // A tip asked for just now needs a frame to show.
    Frames(1);
    UIWindow* pop = UIManager::I().GetShownUI(UIId::Pop);
    if (!pop)
        return "";
    const std::string text = pop->GetChild("title")->text();
    UIManager::I().HideUI(UIId::Pop);
    // Lets the pop-up finish closing, so that the next call does not read the same tip again.
    Frames(2);
    return text;
}

void SdkWorld::Listen(const std::string& name) {
    QCore::QEventMgr::I().addEvent(
        name, this, QCore::QEventCallback1({this, name}, [this, name](const std::any& d) {
            OnHeard(name, d);
        }));
}

void SdkWorld::OnHeard(const std::string& name, const std::any& data) {
    _heard.emplace_back(name, data);
}

int SdkWorld::Heard(const std::string& name) const {
    return static_cast<int>(Payloads(name).size());
}

std::vector<std::any> SdkWorld::Payloads(const std::string& name) const {
    std::vector<std::any> found;
    for (const auto& [n, d] : _heard)
        if (n == name)
            found.push_back(d);
    return found;
}

int SdkWorld::Reported(const std::string& name) const {
    return static_cast<int>(analytics->Events(name).size());
}

std::string SdkWorld::Param(const std::string& name, const std::string& key, int index) const {
    const auto events = analytics->Events(name);
    if (index >= static_cast<int>(events.size()))
        return "<none>";
    for (const auto& [k, v] : events[index].parameters)
        if (k == key)
            return v;
    return "<missing>";
}

}  // namespace sdktest
