/*
 * Hands each finish step to the toolkit's one-shot timers and keeps its id while it waits, zero
 * meaning that nothing is pending.
 */
#include "puzzle/FinishTimers.h"

#include <utility>

#include "gui/Timers.h"

void FinishTimers::AfterBurst(float seconds, std::function<void()> fn) {
    _burst = CallLater(_burst, seconds, std::move(fn));
}

void FinishTimers::AfterShine(float seconds, std::function<void()> fn) {
    _shine = CallLater(_shine, seconds, std::move(fn));
}

int FinishTimers::CallLater(int& id, float seconds, std::function<void()> fn) {
    return gui::Timers::CallLater(seconds, [&id, fn = std::move(fn)] {
        // Cleared before fn runs, so an id stored by fn scheduling again is kept.
        id = 0;
        fn();
    });
}

void FinishTimers::Cancel() {
    if (_burst)
        gui::Timers::Cancel(_burst);
    if (_shine)
        gui::Timers::Cancel(_shine);
    _burst = _shine = 0;
}
