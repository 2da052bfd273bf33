/*
 * Keeps a set of the living behaviours and turns changes of the enabled flag into OnEnable and
 * OnDisable calls.
 */
#include "engine/Behaviour.h"

#include <unordered_set>

#include "engine/Due.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"

namespace engine {
namespace {
std::unordered_set<const Behaviour*>& Alive() {
    static std::unordered_set<const Behaviour*> alive;
    return alive;
}
}  // namespace

Behaviour::Behaviour() {
    Alive().insert(this);
}

Behaviour::~Behaviour() {
    Alive().erase(this);
    Routines::StopAll(this);
}

// Nothing to do: a behaviour that keeps the base Update needs no frames.
void Behaviour::Update() {
    // One call of the base Update is enough: ReportDue then stops asking for frames.
    _ownUpdate = false;
}

void Behaviour::ReportDue() {
    if (_ownUpdate)
        Due::NextFrame();
}

// Looks the address up without dereferencing it, so `b` may point at a destroyed behaviour.
bool Behaviour::IsAlive(const Behaviour* b) {
    return b && Alive().count(b) > 0;
}

bool Behaviour::isActiveAndEnabled() const {
    return _enabled && _gameObject && _gameObject->activeInHierarchy();
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled == _enabled)
        return;
    // Compared before and after: on an inactive object the flag changes but no hook runs.
    bool wasActive = isActiveAndEnabled();
    _enabled = enabled;
    if (wasActive == isActiveAndEnabled())
        return;
    if (enabled) {
        OnEnable();
    } else {
        OnDisable();
    }
}

}  // namespace engine
