/*
 * Plays a timeline by writing property values to nodes. The constructor sorts the items, resolves
 * their targets and measures the length; Start registers with the root, whose updates drive
 * Advance. Advance spends the frame's time across the delay and as many loops as it covers,
 * applying values before firing the labels passed. Hooks can stop playback, so _playing is tested
 * again after they run.
 */
#include "gui/Transition.h"

#include <algorithm>

#include "engine/Due.h"
#include "gui/Component.h"
#include "gui/Root.h"

namespace gui {

Transition::Transition(Component* owner, const TransitionDef& def) : _def(def) {
    // Sorting must come before binding, because the bindings point into _def.items. The stable
    // sort keeps the given order for items with equal times, and that order decides which one
    // wins.
    std::stable_sort(
        _def.items.begin(), _def.items.end(),
        [](const TransitionItemDef& a, const TransitionItemDef& b) { return a.time < b.time; });
    for (const TransitionItemDef& item : _def.items) {
        Node* target = item.target.empty() ? owner : owner->GetChildByPath(item.target);
        if (target)
            _bindings.push_back({&item, target});
        // Items without a target still count: a tween at 0.5 s lasting 0.3 s makes the length at
        // least 0.8 s, and a label at 1 s stretches it to 1 s.
        _duration = std::max(_duration, item.time + (item.tween ? item.duration : 0));
    }
    for (const auto& [label, time] : _def.labels) _duration = std::max(_duration, time);
}

// Takes the pointer off the root's playing list; the completion callback is not run.
Transition::~Transition() {
    if (_playing)
        Root::I().RemovePlaying(this);
}

void Transition::Play(Callback onComplete, int times, float delay) {
    Start(false, std::move(onComplete), times, delay);
}

void Transition::PlayReverse(Callback onComplete, int times, float delay) {
    Start(true, std::move(onComplete), times, delay);
}

// Starting while already playing restarts the timeline and replaces the old completion callback
// without calling it. A count of 0 plays once. With a delay, the properties stay as they are until
// it has run out.
void Transition::Start(bool reverse, Callback onComplete, int times, float delay) {
    if (!_playing)
        Root::I().AddPlaying(this);
    _playing = true;
    _reverse = reverse;
    _loopsLeft = times < 0 ? -1 : std::max(times, 1);
    _delay = delay;
    _time = reverse ? _duration : 0;
    _onComplete = std::move(onComplete);
    _started = false;
    if (_delay <= 0)
        BeginLoop();
}

void Transition::BeginLoop() {
    _started = true;
    _time = _reverse ? _duration : 0;
    ApplyAt(_time);
    // Labels exactly at the loop's starting position fire here, since FireLabels leaves out the
    // position it starts from.
    for (const auto& [label, time] : _def.labels) {
        if (time == _time) {
            auto hook = _hooks.find(label);
            if (hook != _hooks.end() && hook->second)
                hook->second();
        }
    }
}

// Labels between the current position and the end are skipped, so their hooks do not run.
void Transition::Stop(bool setToComplete, bool processCallback) {
    if (!_playing)
        return;
    if (setToComplete)
        ApplyAt(_reverse ? 0 : _duration);
    Finish(processCallback);
}

void Transition::StopAfterLoop() {
    // Advance counts this down to 0 at the end of the loop, which also ends endless play.
    if (_playing)
        _loopsLeft = 1;
}

// Replaces an earlier hook of the same label; hooks stay for later plays until ClearHooks.
void Transition::SetHook(const std::string& label, Callback hook) {
    _hooks[label] = std::move(hook);
}

void Transition::ClearHooks() {
    _hooks.clear();
}

void Transition::Advance(float dt) {
    if (!_playing)
        return;
    dt *= timeScale;
    if (!_started) {
        _delay -= dt;
        if (_delay > 0)
            return;
        // Time left over from the delay goes into the loop: a delay of 0.1 s and a step of 0.25 s
        // leave 0.15 s.
        dt = -_delay;
        BeginLoop();
        if (!_playing)
            return;
    }
    for (;;) {
        const float remaining = _reverse ? _time : _duration - _time;
        // A step never crosses the loop's end. With length 1, position 0.9 and dt 0.3, the first
        // pass uses 0.1 to finish the loop and the next one uses the other 0.2.
        const float step = std::min(dt, remaining);
        const float before = _time;
        _time += _reverse ? -step : step;
        dt -= step;
        ApplyAt(_time);
        FireLabels(before, _time);
        if (!_playing)
            return;
        if (step < remaining)
            return;  // the loop goes on next frame
        if (_loopsLeft > 0)
            --_loopsLeft;
        if (_loopsLeft == 0) {
            Finish(true);
            return;
        }
        BeginLoop();
        // Without the length test, an endless timeline of length 0 would never leave this for
        // loop.
        if (!_playing || _duration <= 0 || dt <= 0)
            return;
    }
}

void Transition::ReportDue() const {
    const bool shows = std::any_of(_bindings.begin(), _bindings.end(),
                                   [](const Binding& b) { return b.target && b.target->shown(); });
    if (shows || !_hooks.empty()) {
        engine::Due::NextFrame();
        return;
    }
    if (_loopsLeft < 0 || timeScale <= 0)
        return;  // nothing to call back, or frozen
    // Rest of this loop plus the whole loops after it: 1.5 s left of a 2 s loop with _loopsLeft 3
    // makes 1.5 + 2 * 2 = 5.5 s, or 2.75 s at timeScale 2.
    const float inLoop = !_started ? _delay + _duration : _reverse ? _time : _duration - _time;
    engine::Due::In((inLoop + static_cast<float>(_loopsLeft - 1) * _duration) / timeScale);
}

void Transition::FireLabels(float from, float to) {
    if (from == to)
        return;
    std::vector<const std::string*> passed;
    for (const auto& [label, time] : _def.labels) {
        // The start is left out and the end included, so a label at 0.5 fires on the step 0.4 to
        // 0.5 and not again on 0.5 to 0.6.
        const bool hit = _reverse ? (time >= to && time < from) : (time > from && time <= to);
        if (hit)
            passed.push_back(&label);
    }
    // The map is ordered by name, so the labels passed in one step must be sorted by time in the
    // playing direction.
    std::sort(passed.begin(), passed.end(), [this](const std::string* a, const std::string* b) {
        const float ta = _def.labels.at(*a), tb = _def.labels.at(*b);
        return _reverse ? ta > tb : ta < tb;
    });
    for (const std::string* label : passed) {
        auto hook = _hooks.find(*label);
        if (hook != _hooks.end() && hook->second) {
            // The copy keeps the function alive if the hook replaces or clears itself.
            Callback fn = hook->second;
            fn();
        }
        if (!_playing)
            return;
    }
}

void Transition::Finish(bool processCallback) {
    _playing = false;
    Root::I().RemovePlaying(this);
    // State is reset and the callback moved out before it is called, so it can call Play and set a
    // new callback.
    Callback done = std::move(_onComplete);
    _onComplete = nullptr;
    if (processCallback && done)
        done();
}

void Transition::ApplyAt(float t) {
    // Backward, earlier items are applied last so that they win over the start values of
    // later items on the same property.
    if (_reverse)
        for (auto b = _bindings.rbegin(); b != _bindings.rend(); ++b) ApplyItem(*b, t);
    else
        for (const Binding& b : _bindings) ApplyItem(b, t);
}

void Transition::ApplyItem(const Binding& b, float t) {
    const TransitionItemDef& item = *b.def;
    // Played backward past its start, a tween rests at its start value rather than at the
    // last sample taken before the crossing.
    const bool beforeStart = t < item.time;
    // An item that only sets a value does nothing before its time, in either direction.
    if (beforeStart && !(_reverse && item.tween))
        return;
    float v[4];
    if (beforeStart) {
        std::copy(item.from, item.from + 4, v);
    } else if (item.tween && item.duration > 0) {
        // For a start of 1 s and a duration of 2 s, t = 2 gives 0.5 to the ease; if that yields
        // 0.75, a tween from 10 to 20 stands at 17.5. The cap at 1 holds the tween's end
        // afterwards.
        const float p = Evaluate(item.ease, std::min((t - item.time) / item.duration, 1.0f));
        for (int i = 0; i < 4; ++i) v[i] = item.from[i] + (item.to[i] - item.from[i]) * p;
    } else {
        // Tweens of zero duration also land here, which avoids dividing by zero.
        std::copy(item.to, item.to + 4, v);
    }
    Node* n = b.target;
    switch (item.prop) {
        case TweenProp::XY:
            n->SetXY(v[0], v[1]);
            break;
        case TweenProp::Size:
            n->SetSize(v[0], v[1]);
            break;
        case TweenProp::Scale:
            n->SetScale(v[0], v[1]);
            break;
        case TweenProp::Rotation:
            n->SetRotation(v[0]);
            break;
        case TweenProp::Alpha:
            n->SetAlpha(v[0]);
            break;
        case TweenProp::Color:
            n->SetColor({v[0], v[1], v[2], v[3]});
            break;
        case TweenProp::Visible:
            n->SetVisible(v[0] != 0);
            break;
    }
}

}  // namespace gui
