/*
 * Sends game events to the analytics and attribution services behind one ready flag. InitAnalytics
 * must run first: its dependency check raises the flag, and until then Report, and the methods
 * that reach a service without it, return early.
 */
#include "sdk/AnalyticsSDK.h"

#include "core/QLog.h"
#include "sdk/services/PlatformServices.h"

using services::PlatformServices;

engine::Routine AnalyticsSDK::InitAnalytics() {
    services::AnalyticsService& analytics = PlatformServices::Analytics();
    analytics.SetAnalyticsCollectionEnabled(true);
    // Goes straight to the service, because Report would drop it while the flag is still down.
    analytics.LogEvent(services::AnalyticsService::EventLogin, {});
    // The service runs the continuation, so it is there; this object may not be.
    analytics.CheckAndFixDependenciesAsync(
        [ready = _initSuccess, &analytics](services::DependencyStatus status) {
            // A failed check skips only the log level; the flag is raised either way, after the
            // level is set.
            if (status == services::DependencyStatus::Available)
                analytics.SetLogLevel(services::AnalyticsLogLevel::Debug);
            *ready = true;
        });
    // Waits one frame, not for the check, so the routine's end does not mean that reports are
    // accepted.
    co_await engine::NextFrame{};
}

void AnalyticsSDK::Report(const std::string& name, const services::StringPairs& parameters) {
    if (!*_initSuccess)
        return;
    PlatformServices::Analytics().LogEvent(name, parameters);
}

void AnalyticsSDK::LogEvent(const std::string& name) {
    Report(name, {});
}

void AnalyticsSDK::LogEvent(const std::string& name, const std::string& key,
                            const std::string& value) {
    Report(name, {{key, value}});
}

void AnalyticsSDK::LogVideoEvent(const std::string& evt, const std::string& source) {
    // Report tests the flag too; testing it here also keeps the log line back.
    if (!*_initSuccess)
        return;
    QCore::QLog::Log("视频:evt" + evt + ",source=" + source);
    Report(evt, {{"source", source}});
}

void AnalyticsSDK::LogVideoFailed(const std::string& name, const std::string& msg) {
    Report(name, {{"reason", msg}});
}

void AnalyticsSDK::LogAdPos(const std::string& pos, const std::string& result) {
    QCore::QLog::Log("LogAdPos:pos=" + pos + ",result=" + result);
    Report("video_show_result", {{"pos", pos}, {"result", result}});
}

void AnalyticsSDK::LogPayStart(int goodsId) {
    Report("click_buy_goods", {{"goodsId", std::to_string(goodsId)}});
}

void AnalyticsSDK::LogPayResult(int goodsId, bool result, const std::string& errorCode) {
    Report("click_buy_result", {{"goodsId", std::to_string(goodsId)},
                                {"Result", result ? "success" : "failed"},
                                {"errorCode", errorCode}});
}

void AnalyticsSDK::LogAttribution(const std::string& key, const services::StringPairs& dic) {
    // Attribution is a separate service that Report does not reach, so this needs its own test.
    if (!*_initSuccess)
        return;
    PlatformServices::Attribution().SendEvent(key, dic);
}

void AnalyticsSDK::SetKeyValue(const std::string& key, const std::string& value) {
    if (!*_initSuccess)
        return;
    PlatformServices::Analytics().SetCustomKey(key, value);
}
