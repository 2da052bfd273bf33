#pragma once
// The app's Android part on the desktop: the class "com.common.utils.Util" with its static "I"
// and the instance methods "OpenUrl"(String) and "ShowTip"(Activity, String).
//   OpenUrl  opens an http(s) address in the desktop's browser (xdg-open, started without a
//            shell, the address as its one argument); other addresses are refused and logged.
//   ShowTip  shows the text as a toast through PlatformServices::toastPresenter() (logged only
//            when the game has set none).
#include <memory>
#include <string>

#include "sdk/services/AndroidBridge.h"

namespace services {

class DesktopAndroidBridge : public AndroidBridge {
  public:
    static inline const std::string UtilClass = "com.common.utils.Util";
    static inline const std::string BrowserProgram = "xdg-open";

    DesktopAndroidBridge();
    ~DesktopAndroidBridge() override;

    JavaObject* CallStaticObject(const std::string& className, const std::string& method) override;
    JavaObject* CurrentActivity() override;

    // Whether OpenUrl hands this address to the browser (http:// or https://, no control
    // characters).
    static bool IsOpenableUrl(const std::string& url);

  private:
    std::unique_ptr<JavaObject> _util;
    std::unique_ptr<JavaObject> _activity;
};

}  // namespace services
