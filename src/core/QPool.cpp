/*
 * Recycles copies of one template through a first-in, first-out idle list. Get reuses the oldest
 * living idle object or makes a copy, whose QPoolable is what Recovery later takes to find the
 * object and park it.
 */
#include "core/QPool.h"

#include <stdexcept>

namespace QCore {

QPool::QPool(std::string path_, engine::GameObject* tpl, engine::GameObject* parent)
    : path(std::move(path_)), template_(tpl) {
    if (!template_)
        throw std::invalid_argument("pool template can not be null: " + path);
    // Without a slash, npos + 1 wraps to 0 and the whole path becomes the name;
    // "prefab/audio/AudioSource" gives "AudioSource".
    name = path.substr(path.find_last_of('/') + 1);
    root = engine::GameObject::Create(path);
    root->SetParent(parent);
}

engine::GameObject* QPool::Get() {
    // An idle object can be gone when its scene was unloaded; it is skipped, never handed out.
    while (!avaliable.empty()) {
        engine::GameObject* obj = avaliable.front();
        avaliable.pop_front();
        if (!engine::GameObject::IsAlive(obj))
            continue;
        obj->SetActive(true);
        return obj;
    }
    return NewCopy();
}

engine::GameObject* QPool::NewCopy() const {
    engine::GameObject* obj = engine::GameObject::Instantiate(*template_);
    obj->SetName(name);
    obj->AddComponent<QPoolable>(path);
    return obj;
}

void QPool::Recovery(QPoolable* target) {
    if (!target || !engine::Behaviour::IsAlive(target))
        return;
    engine::GameObject* obj = target->gameObject();
    avaliable.push_back(obj);
    obj->SetParent(root);
    obj->SetActive(false);
}

}  // namespace QCore
