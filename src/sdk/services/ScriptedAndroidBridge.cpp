/*
 * Hands out fake Java objects whose calls all land, in order, in the one list held by the bridge.
 * Each object keeps a plain pointer back to its bridge, which owns it.
 */
#include "sdk/services/ScriptedAndroidBridge.h"

namespace services {

namespace {

class RecordingObject : public JavaObject {
  public:
    explicit RecordingObject(ScriptedAndroidBridge* bridge) : _bridge(bridge) {}
    void Call(const std::string& method, const std::vector<JavaArg>& args) override {
        RecordedCall call{method, {}};
        for (const JavaArg& a : args) {
            // An argument that is not a string must be an object pointer, or std::get throws. The
            // activity followed by "x" is recorded as {"<activity>", "x"}.
            if (const auto* s = std::get_if<std::string>(&a))
                call.args.push_back(*s);
            else
                call.args.push_back(std::get<JavaObject*>(a) == _bridge->CurrentActivity()
                                        ? "<activity>"
                                        : "<object>");
        }
        _bridge->calls.push_back(std::move(call));
    }

  private:
    ScriptedAndroidBridge* _bridge;
};

}  // namespace

ScriptedAndroidBridge::ScriptedAndroidBridge()
    : _activity(std::make_unique<RecordingObject>(this)) {}
ScriptedAndroidBridge::~ScriptedAndroidBridge() = default;

void ScriptedAndroidBridge::AddClass(const std::string& className) {
    // Adding a name again destroys its earlier object, so pointers already handed out for it
    // become invalid.
    _classes[className] = std::make_unique<RecordingObject>(this);
}

JavaObject* ScriptedAndroidBridge::CallStaticObject(const std::string& className,
                                                    const std::string& method) {
    // Lookups that end in null are counted too.
    ++staticCalls;
    auto it = _classes.find(className);
    return it != _classes.end() && method == "I" ? it->second.get() : nullptr;
}

JavaObject* ScriptedAndroidBridge::CurrentActivity() {
    return _activity.get();
}

}  // namespace services
