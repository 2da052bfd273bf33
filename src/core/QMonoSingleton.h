#pragma once
// Component singletons: a manager that lives on an engine object because it needs per-frame
// calls, engine hooks or routines. I() returns the instance, finding an active one in the
// scene or creating an object named after the class's full name ("QCore.AudioMgr" for
// QCore::AudioMgr) with the component on it. The object is kept across scenes. The first
// instance wins: a later component of the same class destroys its own object at the end of the
// frame (its subclass's Awake still runs on a live object).
//
//   class AudioMgr : public QMonoSingleton<AudioMgr> {
//       void Awake() override { QMonoSingleton::Awake(); ... }   // the base step first
//   };
//   AudioMgr::I().PlaySound("music/get");
//
// Subclasses that override Awake or OnDestroy call the base first.
#include <string>

#include "core/TypeName.h"
#include "engine/Behaviour.h"
#include "engine/GameObject.h"

namespace QCore {

template <class T>
class QMonoSingleton : public engine::Behaviour {
  public:
    static T& I() {
        if (engine::Behaviour::IsAlive(_Instance))
            return *_Instance;
        _Instance = engine::GameObject::FindObjectOfType<T>();
        if (!_Instance) {
            T* added = engine::GameObject::Create(TypeName<T>())->template AddComponent<T>();
            if (!_Instance)
                _Instance = added;  // a subclass's Awake that skipped the base step
        }
        return *_Instance;
    }

    // The start-up step: runs once, when the component is added.
    void Awake() override {
        engine::GameObject::DontDestroyOnLoad(gameObject());
        if (engine::Behaviour::IsAlive(_Instance) && _Instance != this) {
            engine::GameObject::DestroyAtFrameEnd(gameObject());
            return;
        }
        _Instance = static_cast<T*>(this);
    }

    void OnDestroy() override {
        if (_Instance == this)
            _Instance = nullptr;
    }

  private:
    static inline T* _Instance = nullptr;
};

}  // namespace QCore
