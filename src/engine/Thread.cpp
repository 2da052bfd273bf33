#include "engine/Thread.h"

#include <pthread.h>

namespace engine {

std::thread StartNamedThread(const std::string& name, std::function<void()> fn) {
    std::thread t(std::move(fn));
    // Named from here, so the name is in place when this returns. Linux keeps 15 characters.
    pthread_setname_np(t.native_handle(), name.substr(0, 15).c_str());
    return t;
}

std::string CurrentThreadName() {
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
}

}  // namespace engine
