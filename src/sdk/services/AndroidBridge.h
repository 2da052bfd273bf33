#pragma once
// The engine's bridge to the app's Android classes, reduced to what the game calls: a static
// method that answers an object, instance methods with string (or object) arguments and no
// result, and the player's current activity.
//
//   services::JavaObject* util = bridge.CallStaticObject("com.common.utils.Util", "I");
//   if (util) util->Call("OpenUrl", {std::string("https://...")});
#include <string>
#include <variant>
#include <vector>

namespace services {

class JavaObject;
using JavaArg = std::variant<std::string, JavaObject*>;

class JavaObject {
  public:
    virtual ~JavaObject() = default;
    // Calls an instance method that has no result. An unknown method is logged as an error.
    virtual void Call(const std::string& method, const std::vector<JavaArg>& args) = 0;
};

class AndroidBridge {
  public:
    virtual ~AndroidBridge() = default;
    // The object answered by a static method without arguments; null (with a logged error) when
    // the class or the method is unknown. The bridge owns the object.
    virtual JavaObject* CallStaticObject(const std::string& className,
                                         const std::string& method) = 0;
    // The player's current activity (owned by the bridge).
    virtual JavaObject* CurrentActivity() = 0;
};

}  // namespace services
