#include "engine/Thread.h"

#include <pthread.h>

namespace engine {

std::thread StartNamedThread(const std::string& name, std::function<void()> fn) {
    // Linux keeps at most 15 characters plus the terminator.
    return std::thread([name = name.substr(0, 15), fn = std::move(fn)] {
        pthread_setname_np(pthread_self(), name.c_str());
        fn();
    });
}

std::string CurrentThreadName() {
    char name[16] = {};
    pthread_getname_np(pthread_self(), name, sizeof name);
    return name;
}

}  // namespace engine
