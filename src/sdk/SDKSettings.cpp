/*
 * Fills the static settings from one JSON asset, at most once until Reset. Each member is read on
 * its own, so a bad one is logged and the others still load.
 */
#include "sdk/SDKSettings.h"

#include <nlohmann/json.hpp>

#include "core/QLog.h"
#include "engine/JsonDepth.h"
#include "engine/Resources.h"
#include "engine/Teardown.h"

namespace {

const char* kPath = "sdk/sdk_settings";

// On a missing or non-text member `out` keeps its value, which is empty at start and after Reset.
void ReadString(const nlohmann::json& doc, const char* key, std::string& out) {
    if (doc.contains(key) && doc[key].is_string())
        out = doc[key].get<std::string>();
    else
        QCore::QLog::LogError("{0}: no text \"{1}\"", kPath, key);
}

void ReadList(const nlohmann::json& doc, const char* key, std::vector<std::string>& out) {
    out.clear();
    if (!doc.contains(key) || !doc[key].is_array())
        return QCore::QLog::LogError("{0}: no list \"{1}\"", kPath, key);
    // Items that are not text are skipped without a log entry.
    for (const auto& item : doc[key])
        if (item.is_string())
            out.push_back(item.get<std::string>());
}

}  // namespace

void SDKSettings::Load() {
    if (_loaded)
        return;
    // Set before reading, so a failed read is not tried again on later calls.
    _loaded = true;
    engine::Teardown::Record(Reset);  // the next run reads them again
    const auto text = engine::Resources::LoadText(kPath);
    // The depth check runs before the parser sees the text. With exceptions off, broken JSON gives
    // a discarded value, which fails the object test below just like a missing file.
    const auto doc = text && !engine::JsonDepth::Check(*text)
                         ? nlohmann::json::parse(*text, nullptr, false)
                         : nlohmann::json();
    if (!doc.is_object())
        return QCore::QLog::LogError("{0} missing or unreadable", kPath);
    ReadString(doc, "AndroidVideoId", AndroidVideoId);
    ReadString(doc, "AndroidInterstitialId", AndroidInterstitialId);
    ReadList(doc, "TestDeviceIds", TestDeviceIds);
    ReadString(doc, "StorePublicKey", StorePublicKey);
}

void SDKSettings::Reset() {
    _loaded = false;
    AndroidVideoId.clear();
    AndroidInterstitialId.clear();
    TestDeviceIds.clear();
    StorePublicKey.clear();
}
