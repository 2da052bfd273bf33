/*
 * Loads the start-up data as a coroutine that awaits two timed steps in turn, then reports through
 * the callback kept in the member.
 */
#include "app/LoadingMgr.h"

#include <chrono>

#include "core/QLog.h"
#include "tables/DataCache.h"
#include "ui/UIManager.h"

namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

void LoadingMgr::StartMainLoad(LoadingCallBack callBack) {
    _loadingCallBack = std::move(callBack);
    if (!_mainLoaded) {
        engine::Routines::Start(LoadResources(), this);
    } else if (_loadingCallBack) {
        _loadingCallBack(true);
    }
}

engine::Routine LoadingMgr::LoadResources() {
    const auto start = Clock::now();
    _finishedSteps = 0;
    co_await LoadStep(1, "DataCache.Init", Table::DataCache::Init("data/"));
    co_await LoadStep(2, "UIManager.I.InitOtherAssets", UIManager::I().InitOtherAssets());
    QCore::QLog::Log(" ------------------ loading total use time : {0}", SecondsSince(start));
    // Set before the callback, so whatever it runs already sees mainLoaded() as true.
    _mainLoaded = true;
    if (_loadingCallBack)
        _loadingCallBack(true);
}

engine::Routine LoadingMgr::LoadStep(int stepIdx, std::string stepName, engine::Routine routine) {
    const auto start = Clock::now();
    co_await routine;
    QCore::QLog::Log("loading ... {0} use time : {1}", stepName, SecondsSince(start));
    // Counted once the routine has ended: finishedSteps() over StepCount reads 0 during step 1,
    // 0.5 during step 2 and 1 after it.
    _finishedSteps = stepIdx;
}
