#pragma once
// A named timeline of a component: items that set or tween properties of its children (or of
// the component itself) at given times, and labels at given times. Play runs it forward, the
// given number of times (-1: forever) after an optional delay; PlayReverse runs it backward.
// A hook set on a label runs each time play passes the label (the game waits for "end"); the
// completion callback runs after the last loop, after the hooks of that loop. Stop ends it at
// once, optionally leaving every property at its end value; StopAfterLoop lets the current
// loop finish and then completes normally. Time advances with the toolkit's per-frame update.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "gui/Color.h"
#include "gui/Ease.h"

namespace gui {

class Component;
class Node;

enum class TweenProp : int { XY, Size, Scale, Rotation, Alpha, Color, Visible };

struct TransitionItemDef {
    float time = 0;      // start, seconds from the timeline's start
    std::string target;  // child name; empty: the component itself
    TweenProp prop = TweenProp::XY;
    bool tween = false;  // false: set `to` at `time`
    float duration = 0;
    float from[4] = {0, 0, 0, 0};
    float to[4] = {0, 0, 0, 0};
    Ease ease = Ease::QuadOut;
};

struct TransitionDef {
    std::string name;
    std::vector<TransitionItemDef> items;
    std::map<std::string, float> labels;  // label -> time
    bool autoPlay = false;
    int autoPlayTimes = 1;
    float autoPlayDelay = 0;
};

class Transition {
  public:
    using Callback = std::function<void()>;

    Transition(Component* owner, const TransitionDef& def);
    ~Transition();

    const std::string& name() const { return _def.name; }
    float totalDuration() const { return _duration; }
    bool playing() const { return _playing; }
    bool autoPlay() const { return _def.autoPlay; }
    int autoPlayTimes() const { return _def.autoPlayTimes; }
    float autoPlayDelay() const { return _def.autoPlayDelay; }

    void Play(Callback onComplete = {}, int times = 1, float delay = 0);
    void PlayReverse(Callback onComplete = {}, int times = 1, float delay = 0);
    // Ends at once; with setToComplete every property jumps to its end value (in the playing
    // direction); with processCallback the completion callback runs.
    void Stop(bool setToComplete = true, bool processCallback = false);
    // Plays the current loop to its end, then completes (callback included).
    void StopAfterLoop();

    void SetHook(const std::string& label, Callback hook);
    void ClearHooks();
    float timeScale = 1.0f;

    // Called by the toolkit's update while playing.
    void Advance(float dt);
    // Tells engine::Due when it next needs a frame: every frame while it shows, else only when
    // it calls back (its end; any label hook).
    void ReportDue() const;

  private:
    struct Binding {
        const TransitionItemDef* def;
        Node* target;
    };
    void Start(bool reverse, Callback onComplete, int times, float delay);
    void BeginLoop();
    void ApplyAt(float t);
    void ApplyItem(const Binding& b, float t);
    void FireLabels(float from, float to);
    void Finish(bool processCallback);

    TransitionDef _def;
    std::vector<Binding> _bindings;
    std::map<std::string, Callback> _hooks;
    float _duration = 0;
    bool _playing = false;
    bool _reverse = false;
    int _loopsLeft = 0;  // -1: forever
    float _delay = 0;
    bool _started = false;  // the delay is over
    float _time = 0;        // position within the current loop, seconds
    Callback _onComplete;
};

}  // namespace gui
