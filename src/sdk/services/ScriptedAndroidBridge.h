#pragma once
// A scriptable stand-in for the Android bridge (unit tests): it knows the classes it is told
// about and records every call made on their objects.
//
//   auto& bridge = services::PlatformServices::Install<services::ScriptedAndroidBridge>();
//   bridge.AddClass("com.common.utils.Util");
//   ... bridge.calls.back() == {"OpenUrl", {"https://..."}}
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/services/AndroidBridge.h"

namespace services {

struct RecordedCall {
    std::string method;
    std::vector<std::string>
        args;  // objects are recorded as "<object>", the activity as "<activity>"
    bool operator==(const RecordedCall&) const = default;
};

class ScriptedAndroidBridge : public AndroidBridge {
  public:
    ScriptedAndroidBridge();
    ~ScriptedAndroidBridge() override;

    // Makes `className` answer its static "I" with a recording object.
    void AddClass(const std::string& className);

    JavaObject* CallStaticObject(const std::string& className, const std::string& method) override;
    JavaObject* CurrentActivity() override;

    std::vector<RecordedCall> calls;
    int staticCalls = 0;

  private:
    std::map<std::string, std::unique_ptr<JavaObject>> _classes;
    std::unique_ptr<JavaObject> _activity;
};

}  // namespace services
