/*
 * Stands in for the app's Java classes by matching class and method names as strings and checking
 * the argument types at run time. The bridge hands out two objects that it owns: a utility that
 * opens web addresses and shows tips, and an activity that serves only as an argument. A call that
 * matches nothing ends in the error log instead of an exception.
 */
#include "sdk/services/DesktopAndroidBridge.h"

#include <algorithm>

#include "engine/Log.h"
#include "sdk/services/PlatformServices.h"
#include "sdk/services/ProcessLauncher.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

EM_JS(void, OpenInNewTab, (const char* url),
      { window.open(UTF8ToString(url), "_blank", "noopener"); });
#endif

namespace services {

namespace {

void LogError(const std::string& message) {
    engine::Log::Write(engine::LogLevel::Error, message);
}

// Null covers both an index past the end and an argument that holds an object, so callers need a
// single test.
const std::string* StringArg(const std::vector<JavaArg>& args, size_t index) {
    return index < args.size() ? std::get_if<std::string>(&args[index]) : nullptr;
}

class DesktopUtil : public JavaObject {
  public:
    // Name, argument count and the type of the text must all fit, or the call is logged as
    // unknown. For ShowTip the text is the second argument; the first, the activity, is not looked
    // at.
    void Call(const std::string& method, const std::vector<JavaArg>& args) override {
        if (method == "OpenUrl" && args.size() == 1 && StringArg(args, 0))
            OpenUrl(*StringArg(args, 0));
        else if (method == "ShowTip" && args.size() == 2 && StringArg(args, 1))
            ShowTip(*StringArg(args, 1));
        else
            LogError("android bridge: no method " + method + " of " +
                     DesktopAndroidBridge::UtilClass + " with these arguments");
    }

  private:
    static void OpenUrl(const std::string& url) {
        if (!DesktopAndroidBridge::IsOpenableUrl(url)) {
            LogError("android bridge: refusing to open \"" + url + "\" (not an http(s) address)");
            return;
        }
#ifdef __EMSCRIPTEN__
        OpenInNewTab(url.c_str());  // the page is the browser already
#else
        // The address travels as one list element, so characters such as & or spaces in it do not
        // split it into more arguments.
        ProcessLauncher::Spawn(DesktopAndroidBridge::BrowserProgram, {url});
#endif
    }
    static void ShowTip(const std::string& text) {
        if (const auto& toast = PlatformServices::toastPresenter())
            toast(text);
        else
            engine::Log::Write(engine::LogLevel::Log, "toast: " + text);
    }
};

class DesktopActivity : public JavaObject {
  public:
    void Call(const std::string& method, const std::vector<JavaArg>&) override {
        LogError("android bridge: the desktop activity has no method " + method);
    }
};

}  // namespace

DesktopAndroidBridge::DesktopAndroidBridge()
    : _util(std::make_unique<DesktopUtil>()), _activity(std::make_unique<DesktopActivity>()) {}

DesktopAndroidBridge::~DesktopAndroidBridge() = default;

// Repeated calls answer the same object, which stays valid as long as the bridge does; callers
// must not delete it.
JavaObject* DesktopAndroidBridge::CallStaticObject(const std::string& className,
                                                   const std::string& method) {
    if (className == UtilClass && method == "I")
        return _util.get();
    LogError("android bridge: no static method " + method + " of " + className);
    return nullptr;
}

JavaObject* DesktopAndroidBridge::CurrentActivity() {
    return _activity.get();
}

bool DesktopAndroidBridge::IsOpenableUrl(const std::string& url) {
    const size_t prefix = url.starts_with("https://") ? 8 : url.starts_with("http://") ? 7 : 0;
    // The parameter is unsigned because bytes of UTF-8 text above 0x7f would be negative as signed
    // char and would count as control characters.
    const bool clean =
        std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
    return prefix > 0 && url.size() > prefix && clean;
}

}  // namespace services
