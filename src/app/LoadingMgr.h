#pragma once
// Runs the start-up loading steps once, one after another across frames, and times each:
// the configuration tables ("DataCache.Init", parsed on worker threads while the main thread
// waits frame by frame), then the remaining UI assets ("UIManager.I.InitOtherAssets").
//
//   LoadingMgr::I().StartMainLoad([](bool completed) { ... });   // the loading window
//
// After the first run a further StartMainLoad answers true at once and loads nothing again.
// A table that fails to parse stays empty; the steps still complete.
#include <string>

#include "app/scene/LoadingCallBack.h"
#include "core/QMonoSingleton.h"
#include "engine/Routine.h"

class LoadingMgr : public QCore::QMonoSingleton<LoadingMgr> {
  public:
    void StartMainLoad(LoadingCallBack callBack);
    // The routine of all loading steps.
    engine::Routine LoadResources();
    // Runs `routine` to its end and logs how long step `stepName` took.
    engine::Routine LoadStep(int stepIdx, std::string stepName, engine::Routine routine);

    bool mainLoaded() const { return _mainLoaded; }
    // Steps finished in the running (or last) load: 0 to StepCount.
    int finishedSteps() const { return _finishedSteps; }
    static constexpr int StepCount = 2;

  private:
    LoadingCallBack _loadingCallBack;
    bool _mainLoaded = false;
    int _finishedSteps = 0;
};
