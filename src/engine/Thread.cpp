#include "engine/Thread.h"

#include <pthread.h>

namespace engine {

std::thread StartNamedThread(const std::string& name, std::function<void()> fn) {
    std::string shortName = name.substr(0, 15);  // Linux keeps 15 characters
    std::thread t([shortName, fn = std::move(fn)] {
        pthread_setname_np(pthread_self(), shortName.c_str());  // before any of its own work
        fn();
    });
    pthread_setname_np(t.native_handle(), shortName.c_str());  // in place when this returns
    return t;
}

std::string CurrentThreadName() {
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
}

}  // namespace engine
