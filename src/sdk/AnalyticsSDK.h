#pragma once
// The game's one door to analytics, crash-report keys and attribution. Every report is dropped
// (not queued) until the analytics service's start-up check has completed, whatever its outcome.
//
//   engine::Routines::Start(AnalyticsSDK::I().InitAnalytics());   // once, at start-up
//   AnalyticsSDK::I().LogEvent(RecordEvent::MainScene);
//   AnalyticsSDK::I().LogEvent(RecordEvent::ClearGame + std::to_string(id), "time", "42");
//   AnalyticsSDK::I().LogAdPos("GameUI_hint", "noAds");
//
// The check may complete on a background thread; its continuation only sets the atomic ready
// flag (and the service's log level), which the operations read on the main thread. The flag is
// shared with the continuation, so a check that completes after this object went writes to a
// flag that still exists.
#include <atomic>
#include <memory>
#include <string>

#include "core/QSingleton.h"
#include "engine/Routine.h"
#include "sdk/services/AnalyticsService.h"

class AnalyticsSDK : public QCore::QSingleton<AnalyticsSDK> {
  public:
    engine::Routine InitAnalytics();

    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::string& key, const std::string& value);
    void LogVideoEvent(const std::string& evt, const std::string& source);
    void LogVideoFailed(const std::string& name, const std::string& msg);
    // Logged always; reported as "video_show_result" once ready.
    void LogAdPos(const std::string& pos, const std::string& result);
    void LogPayStart(int goodsId);
    void LogPayResult(int goodsId, bool result, const std::string& errorCode);
    void LogAttribution(const std::string& key, const services::StringPairs& dic);
    void SetKeyValue(const std::string& key, const std::string& value);

    bool IsReady() const { return _initSuccess->load(); }
    // Not ready again (tests start a fresh run).
    void Reset() { *_initSuccess = false; }

  private:
    friend class QCore::QSingleton<AnalyticsSDK>;
    AnalyticsSDK() = default;
    void Report(const std::string& name, const services::StringPairs& parameters);

    std::shared_ptr<std::atomic<bool>> _initSuccess = std::make_shared<std::atomic<bool>>(false);
};
