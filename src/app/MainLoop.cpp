/*
 * Brings the game up in one pass and then drives it frame by frame. Start installs the wiring
 * ahead of the subsystems it sets going, and readies localization before the first window. From
 * then on Update hands the same frame time to the record, the windows and the scene, so they
 * advance in step.
 */
#include "app/MainLoop.h"

#include "app/AssetCheck.h"
#include "app/Wiring.h"
#include "app/scene/GameQuick.h"
#include "audio/BGMControllor.h"
#include "core/LocalKey.h"
#include "core/QEventMgr.h"
#include "core/QLocalization.h"
#include "core/QLog.h"
#include "data/LocalData.h"
#include "engine/Device.h"
#include "engine/Engine.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "gui/Root.h"
#include "screens/AdGate.h"
#include "sdk/AnalyticsSDK.h"
#include "sdk/RecordEvent.h"
#include "sdk/SDKEvent.h"
#include "ui/KITEConfig.h"
#include "ui/UIManager.h"

void MainLoop::Start() {
    QCore::QLog::Log("MainLoop start!");
    Wiring::Install();
    // Frame pacing (vertical sync, 60 frames per second, screen kept awake) is the engine's.
    gui::Root::I().Attach();

    engine::Routines::Start(AnalyticsSDK::I().InitAnalytics());
    QCore::QLog::Log("AnalyticsSDK InitAnalytics started");

    BGMControllor::Init();
    BGMControllor::DefaultBGM = KITEConfig::MUSIC_BGM;
    BGMControllor::Play();
    QCore::QLog::Log("BGMControllor Init!");

    QCore::QLog::Log("MainLoop Language=" + engine::Device::systemLanguage());
    auto& localization = QCore::QLocalization::I();
    localization.Init("language/Language", "language/languageKV", LocalKey::LANGUAGE,
                      QCore::QLocalization::DeviceLanguage());
    // A language asked for on the command line is a choice, kept like one made in the panel.
    if (!engine::Engine::I().config().lang.empty())
        localization.SetLanguage(
            localization.LanguageOfDevice(QCore::QLocalization::DeviceLanguage()));
    // Language table problems are logged one by one and start-up goes on.
    for (const std::string& problem : AssetCheck::LoadedLanguageProblems())
        QCore::QLog::LogError("{0}", problem);

    AnalyticsSDK::I().SetKeyValue("InitLoadingUI", "Step_003");
    // Comes after localization, since LoadingUI::OnInit looks its tip up by key and sets the text
    // just once.
    UIManager::I().InitLoadingUI();
    AnalyticsSDK::I().LogEvent(RecordEvent::LoadingStart);
    UIManager::I().ShowUI(UIId::Loading);

    QCore::QEventMgr::I().addEvent(SDKEvent::OnAppResume, this,
                                   QCore::QEventCallback1::Bind(this, &MainLoop::OnAppResume));
    QCore::QLog::Log("MainLoop start end!");
}

void MainLoop::Update() {
    // Read once, so all three users of dt below see the same value.
    const float dt = engine::Time::deltaTime();
    QCore::QEventMgr::I().Update();
    LocalData::Update(dt);
    UIManager::I().UILoop(dt, engine::Time::time(), engine::Time::frameCount());
    AdGate::I().CheckTimeInertAD();
    GameQuick::Update(dt);
    // Last in the frame, so changes the windows or the scene made in this frame are already in the
    // record when it is considered for writing.
    LocalData::TrySave();
}

void MainLoop::OnAppResume(const std::any& /*data*/) {}
