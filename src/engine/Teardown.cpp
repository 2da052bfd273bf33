/*
 * Keeps the steps as a stack in a function-local static, built on first use, so Record works even
 * during static initialisation.
 */
#include "engine/Teardown.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

std::vector<std::function<void()>>& Steps() {
    static std::vector<std::function<void()>> steps;
    return steps;
}

}  // namespace

void Teardown::Record(std::function<void()> step) {
    Steps().push_back(std::move(step));
}

void Teardown::RunAll() {
    auto& steps = Steps();
    while (!steps.empty()) {
        // Taken off the list before it runs, since a step may record more and reallocate the
        // vector.
        std::function<void()> step = std::move(steps.back());
        steps.pop_back();
        step();
    }
}

}  // namespace engine
