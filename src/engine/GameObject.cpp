/*
 * Keeps the scene's objects and runs the hooks of their behaviours. One static Scene owns each
 * object from Create on, and its set of live addresses decides whether a pointer still counts.
 * Destroy takes a subtree out of that set at once, then either frees it on the spot or queues it
 * for FreeDestroyed. Hooks run through Guarded, so one that throws is logged and the pass goes on.
 * BeginFrame and EndFrame bracket the time in which a plain Destroy must wait.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <unordered_set>

#include "engine/Log.h"

namespace engine {
namespace {

struct Scene {
    std::vector<std::unique_ptr<GameObject>> objects;  // every object, creation order
    std::unordered_set<const GameObject*> alive;
    std::vector<GameObject*> doomed;  // destroyed during the frame, freed at its end
    bool inFrame = false;
};

Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Runs a hook; an exception is logged and the frame goes on.
template <class F>
void Guarded(const Behaviour& b, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        std::string owner = b.gameObject() ? b.gameObject()->name() : "?";
        Log::Write(LogLevel::Error, std::string("exception in ") + hook + " of a behaviour on \"" +
                                        owner + "\": " + e.what());
    } catch (...) {
        Log::Write(LogLevel::Error, std::string("unknown exception in ") + hook);
    }
}

// Parents come before their children: a root with children A and B, where A has child C, gives
// root, A, C, B. Free runs its hooks in this order.
void CollectSubtree(GameObject* obj, std::vector<GameObject*>& out) {
    out.push_back(obj);
    for (auto* child : obj->children()) CollectSubtree(child, out);
}

// Frees destroyed objects: hooks first (children before nothing else depends on them), then memory.
void Free(const std::vector<GameObject*>& doomed) {
    auto& objects = TheScene().objects;
    // The hooks of the whole list run before its memory goes, so OnDestroy of one object can still
    // reach the others.
    for (auto* obj : doomed) {
        for (auto& c : obj->components()) {
            if (c->isActiveAndEnabled())
                Guarded(*c, "OnDisable", [&] { c->OnDisable(); });
            Guarded(*c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    }
    std::erase_if(objects, [&](const std::unique_ptr<GameObject>& o) {
        return std::find(doomed.begin(), doomed.end(), o.get()) != doomed.end();
    });
}

// A child whose own flag is off is skipped with everything below it, because its effective state
// does not change when an ancestor is switched.
void NotifyActivation(GameObject* obj, bool active) {
    for (auto& c : obj->components())
        if (c->enabled())
            Guarded(*c, active ? "OnEnable" : "OnDisable",
                    [&] { active ? c->OnEnable() : c->OnDisable(); });
    for (auto* child : obj->children())
        if (child->activeSelf())
            NotifyActivation(child, active);
}

}  // namespace

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name) {
    auto& scene = TheScene();
    scene.objects.push_back(std::unique_ptr<GameObject>(new GameObject(name)));
    GameObject* obj = scene.objects.back().get();
    scene.alive.insert(obj);
    return obj;
}

GameObject* GameObject::Instantiate(const GameObject& tpl) {
    GameObject* copy = Create(tpl._name);
    // Set before the behaviours go in: clones in an inactive copy get Awake, but neither OnEnable
    // nor Start.
    copy->_active = tpl._active;
    for (auto& c : tpl._components)
        if (auto clone = c->Clone())
            copy->AddBehaviour(std::move(clone));
    for (auto* child : tpl._children) Instantiate(*child)->SetParent(copy);
    return copy;
}

void GameObject::Destroy(GameObject* obj) {
    Destroy(obj, !TheScene().inFrame);
}

void GameObject::DestroyAtFrameEnd(GameObject* obj) {
    Destroy(obj, false);
}

void GameObject::Destroy(GameObject* obj, bool now) {
    // Covers null and a second Destroy of the same object, so nothing is queued or freed twice.
    if (!IsAlive(obj))
        return;
    auto& scene = TheScene();
    std::vector<GameObject*> subtree;
    CollectSubtree(obj, subtree);
    for (auto* o : subtree) {
        o->_destroyed = true;
        scene.alive.erase(o);
    }
    // Only the top object is unlinked; links inside the subtree stay, so hooks still see their
    // parent and children there.
    if (obj->_parent)
        std::erase(obj->_parent->_children, obj);
    obj->_parent = nullptr;
    if (now) {
        Free(subtree);
    } else {
        scene.doomed.insert(scene.doomed.end(), subtree.begin(), subtree.end());
    }
}

bool GameObject::IsAlive(const GameObject* obj) {
    return obj && TheScene().alive.count(obj) > 0;
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    if (!IsAlive(obj))
        return;
    while (obj->_parent) obj = obj->_parent;
    // The mark goes on the top ancestor because UnloadScene looks at roots only; marking a child
    // thus keeps its whole tree.
    obj->_dontDestroy = true;
}

void GameObject::UnloadScene() {
    for (auto* root : Roots())
        if (!root->_dontDestroy)
            Destroy(root);
}

std::vector<GameObject*> GameObject::Roots() {
    std::vector<GameObject*> roots;
    for (auto& o : TheScene().objects)
        if (!o->_destroyed && !o->_parent)
            roots.push_back(o.get());
    return roots;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->_parent)
        if (!o->_active)
            return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == _active)
        return;
    // Under an inactive parent the effective state stays off either way, so only the flag changes
    // and no hook runs. The flag is set before the hooks, which therefore see the new state.
    bool parentActive = !_parent || _parent->activeInHierarchy();
    _active = active;
    if (parentActive)
        NotifyActivation(this, active);
}

void GameObject::SetParent(GameObject* parent) {
    if (parent == _parent || parent == this)
        return;
    for (const GameObject* p = parent; p; p = p->_parent)
        if (p == this)
            return;  // would make a cycle
    if (_parent)
        std::erase(_parent->_children, this);
    _parent = parent;
    if (parent)
        parent->_children.push_back(this);
}

Behaviour* GameObject::AddBehaviour(std::unique_ptr<Behaviour> b) {
    // The link and the list entry come before Awake, so Awake can already find its object and
    // itself among the components.
    b->_gameObject = this;
    Behaviour* raw = b.get();
    _components.push_back(std::move(b));
    Guarded(*raw, "Awake", [&] { raw->Awake(); });
    // Awake may have destroyed the object (a duplicate singleton does).
    if (IsAlive(this) && Behaviour::IsAlive(raw) && raw->isActiveAndEnabled()) {
        Guarded(*raw, "OnEnable", [&] { raw->OnEnable(); });
        // Set before the call, so a Start that throws is not run again by UpdateAll. A behaviour
        // added while inactive is left for UpdateAll to start.
        raw->_started = true;
        Guarded(*raw, "Start", [&] { raw->Start(); });
    }
    return raw;
}

void GameObject::UpdateAll() {
    auto& scene = TheScene();
    // Objects made by hooks during this pass are not in the copy, so their first Update comes with
    // the next pass.
    std::vector<GameObject*> snapshot;
    for (auto& o : scene.objects) snapshot.push_back(o.get());
    for (auto* obj : snapshot) {
        if (!IsAlive(obj) || !obj->activeInHierarchy())
            continue;
        // Index loop: a hook may add components to its own object.
        for (std::size_t i = 0; i < obj->_components.size() && IsAlive(obj); ++i) {
            Behaviour* b = obj->_components[i].get();
            if (!b->isActiveAndEnabled())
                continue;
            if (!b->_started) {
                b->_started = true;
                Guarded(*b, "Start", [&] { b->Start(); });
            }
            // Start may have destroyed the object or disabled the behaviour, hence the second
            // check.
            if (IsAlive(obj) && b->isActiveAndEnabled())
                Guarded(*b, "Update", [&] {
                    b->Update();
                    // Skipped when Update throws, because both calls share one Guarded.
                    b->ReportDue();
                });
        }
    }
    if (!scene.inFrame)
        FreeDestroyed();
}

void GameObject::BeginFrame() {
    TheScene().inFrame = true;
}

void GameObject::EndFrame() {
    // Cleared first: a plain Destroy from a hook during freeing then frees at once, and only
    // DestroyAtFrameEnd adds to the queue.
    TheScene().inFrame = false;
    FreeDestroyed();
}

void GameObject::FreeDestroyed() {
    auto& scene = TheScene();
    // Hooks of freed objects may destroy more; loop until nothing is left.
    while (!scene.doomed.empty()) {
        // Taken out of the scene first, since hooks run by Free may append to scene.doomed while
        // this list is being walked.
        auto doomed = std::move(scene.doomed);
        scene.doomed.clear();
        Free(doomed);
    }
}

namespace {
template <class F>
void ForEachActive(F&& f) {
    for (auto* root : GameObject::Roots()) {
        std::vector<GameObject*> all;
        CollectSubtree(root, all);
        for (auto* o : all)
            for (auto& c : o->components())
                if (c->isActiveAndEnabled())
                    f(*c);
    }
}
}  // namespace

void GameObject::BroadcastFocus(bool hasFocus) {
    ForEachActive([&](Behaviour& b) {
        Guarded(b, "OnApplicationFocus", [&] { b.OnApplicationFocus(hasFocus); });
    });
}

void GameObject::BroadcastPause(bool paused) {
    ForEachActive([&](Behaviour& b) {
        Guarded(b, "OnApplicationPause", [&] { b.OnApplicationPause(paused); });
    });
}

void GameObject::DestroyAll() {
    auto& scene = TheScene();
    // Treats the call as outside a frame, so each root is freed in turn even mid-frame; the old
    // value is put back at the end.
    bool inFrame = scene.inFrame;
    scene.inFrame = false;
    // The last made goes first: a component singleton may still use those made before it.
    const std::vector<GameObject*> roots = Roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) Destroy(*it);
    FreeDestroyed();
    scene.inFrame = inFrame;
}

}  // namespace engine
