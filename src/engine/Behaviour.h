#pragma once
// A component of a GameObject with the engine's hooks. The frame loop calls Update on every
// enabled behaviour of an active object; Start runs once before its first Update (or at once
// when added with AddComponent while the object is active, see GameObject::AddComponent).
#include <memory>

namespace engine {

class GameObject;

class Behaviour {
  public:
    virtual ~Behaviour();

    GameObject* gameObject() const { return _gameObject; }
    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Whether `b` points at a behaviour that exists and has not been destroyed.
    static bool IsAlive(const Behaviour* b);

    // Hooks, all empty by default.
    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update();
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // After each Update: tells engine::Due when this behaviour next has work. By default a
    // behaviour with an Update of its own, which cannot say, asks for the next frame.
    virtual void ReportDue();
    // Copy for GameObject::Instantiate; a behaviour that returns null is not copied.
    virtual std::unique_ptr<Behaviour> Clone() const { return nullptr; }

  protected:
    Behaviour();

  private:
    friend class GameObject;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _started = false;
    bool _ownUpdate = true;  // cleared by the base Update
};

}  // namespace engine
