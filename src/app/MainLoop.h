#pragma once
// The one object of the game that the engine drives: a component singleton that exists from
// the first scene on. Its start-up step wires the layers together (app/Wiring), starts
// analytics, the background music and localization (a --lang language is chosen and stored as
// the language panel would) and opens the loading window; its per-frame update runs every other
// subsystem in a fixed order:
//   1. QEventMgr::Update        events posted before this frame
//   2. LocalData::Update(dt)    the record's save timer
//   3. UIManager::UILoop        click layer, shown windows, queued hides, then shows
//   4. AdGate::CheckTimeInertAD the idle interstitial
//   5. GameQuick::Update(dt)    the scene layer
//   6. LocalData::TrySave()     writes a waiting change when a second has passed
//
//   MainLoop::I();   // created once by the app; Start runs at once
#include <any>

#include "core/QMonoSingleton.h"

class MainLoop : public QCore::QMonoSingleton<MainLoop> {
  public:
    void Start() override;
    void Update() override;
    // What Update runs tells engine::Due itself when it is next due.
    void ReportDue() override {}
    // The app came back from the background: nothing to do (the SDK manager handles it).
    void OnAppResume(const std::any& data);
};
