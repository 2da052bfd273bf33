#pragma once
// Minimal scene objects: a named object with an active flag, a parent, children and behaviour
// components. The scene owns every object; Destroy removes an object (and its children) at the
// end of the frame. Objects marked DontDestroyOnLoad survive UnloadScene.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {

class GameObject {
  public:
    // Creates a root object owned by the scene.
    static GameObject* Create(const std::string& name);
    // Copies `tpl` (name, active flag, cloneable behaviours, children) into a new root object.
    static GameObject* Instantiate(const GameObject& tpl);
    // Destroys the object and its children at the end of the current frame (at once when no
    // frame is running). Their behaviours get OnDisable/OnDestroy; IsAlive becomes false at once.
    static void Destroy(GameObject* obj);
    // Like Destroy, but the memory always goes at the end of the frame (outside a frame: at the
    // next frame's end or the next UpdateAll), so code running on the object may finish.
    static void DestroyAtFrameEnd(GameObject* obj);
    // Whether `obj` exists and was not destroyed.
    static bool IsAlive(const GameObject* obj);
    // Marks the object (a root) as kept across UnloadScene.
    static void DontDestroyOnLoad(GameObject* obj);
    // Destroys every object not kept across scenes.
    static void UnloadScene();
    // Every live root object, in creation order.
    static std::vector<GameObject*> Roots();
    // The first active, enabled behaviour of type T in the scene, or null.
    template <class T>
    static T* FindObjectOfType();

    const std::string& name() const { return _name; }
    void SetName(const std::string& name) { _name = name; }

    bool activeSelf() const { return _active; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool keptAcrossScenes() const { return _dontDestroy; }

    GameObject* parent() const { return _parent; }
    // Re-parents (null: back to a root). Keeps ownership inside the scene.
    void SetParent(GameObject* parent);
    const std::vector<GameObject*>& children() const { return _children; }

    // Adds a behaviour; Awake runs at once, and Start at once too when the object is active.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    const std::vector<std::unique_ptr<Behaviour>>& components() const { return _components; }

    // Frame loop side: runs Start (once) and Update of every enabled behaviour of every active
    // object. Exceptions from a behaviour are caught and logged; the rest of the frame goes on.
    // Outside BeginFrame/EndFrame it carries out pending destroys itself.
    static void UpdateAll();
    // Frame loop side: between these, Destroy only marks objects; EndFrame frees them.
    static void BeginFrame();
    static void EndFrame();
    // Focus and pause hooks for every behaviour.
    static void BroadcastFocus(bool hasFocus);
    static void BroadcastPause(bool paused);
    // Destroys everything, the last made root first (tests, shutdown).
    static void DestroyAll();

    ~GameObject();

  private:
    explicit GameObject(std::string name);
    Behaviour* AddBehaviour(std::unique_ptr<Behaviour> b);
    static void Destroy(GameObject* obj, bool now);
    static void FreeDestroyed();
    template <class T>
    static T* FindIn(GameObject* obj);

    std::string _name;
    bool _active = true;
    bool _dontDestroy = false;
    bool _destroyed = false;
    GameObject* _parent = nullptr;
    std::vector<GameObject*> _children;
    std::vector<std::unique_ptr<Behaviour>> _components;
};

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    return static_cast<T*>(AddBehaviour(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
    for (auto& c : _components)
        if (auto* t = dynamic_cast<T*>(c.get()))
            return t;
    return nullptr;
}

template <class T>
T* GameObject::FindIn(GameObject* obj) {
    if (!obj->activeInHierarchy())
        return nullptr;
    for (auto& c : obj->_components)
        if (auto* t = dynamic_cast<T*>(c.get()); t && c->enabled())
            return t;
    for (auto* child : obj->_children)
        if (auto* t = FindIn<T>(child))
            return t;
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType() {
    for (auto* root : Roots())
        if (auto* t = FindIn<T>(root))
            return t;
    return nullptr;
}

}  // namespace engine
