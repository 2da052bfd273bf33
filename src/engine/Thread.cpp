#include "engine/Thread.h"

#include <pthread.h>

namespace engine {

std::thread StartNamedThread(const std::string& name, std::function<void()> fn) {
    std::string shortName = name.substr(0, 15);  // Linux keeps 15 characters
    std::thread t([shortName, fn = std::move(fn)] {
#ifndef __EMSCRIPTEN__
        pthread_setname_np(pthread_self(), shortName.c_str());  // before any of its own work
#endif
        fn();
    });
#ifndef __EMSCRIPTEN__
    pthread_setname_np(t.native_handle(), shortName.c_str());  // in place when this returns
#endif
    return t;
}

jthread StartOwnedThread(const std::string& name, std::function<void(stop_token)> fn) {
    std::string shortName = name.substr(0, 15);
    jthread t([shortName, fn = std::move(fn)](stop_token stop) {
#ifndef __EMSCRIPTEN__
        pthread_setname_np(pthread_self(), shortName.c_str());
#endif
        fn(stop);
    });
#ifndef __EMSCRIPTEN__
    pthread_setname_np(t.native_handle(), shortName.c_str());
#endif
    return t;
}

std::string CurrentThreadName() {
#ifdef __EMSCRIPTEN__
    return "main";  // the browser build runs on the page's thread alone
#else
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
#endif
}

}  // namespace engine
