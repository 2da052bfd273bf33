/*
 * Forwards address opening and tip texts to a Java helper object, fetched anew for each call.
 */
#include "sdk/DeviceMgr.h"

#include "core/QLog.h"
#include "sdk/services/PlatformServices.h"

namespace {

services::JavaObject* Util() {
    return services::PlatformServices::Android().CallStaticObject(DeviceMgr::UtilClass, "I");
}

}  // namespace

void DeviceMgr::OpenURL(const std::string& url) {
    if (services::JavaObject* util = Util())
        util->Call("OpenUrl", {url});
}

void DeviceMgr::ShowTip(const std::string& msg) {
    // Logged first, so the text is recorded even when no helper object is found.
    QCore::QLog::Log("安卓提示：" + msg);
    services::AndroidBridge& bridge = services::PlatformServices::Android();
    services::JavaObject* activity = bridge.CurrentActivity();
    if (services::JavaObject* util = Util())
        util->Call("ShowTip", {activity, msg});
}
