#pragma once
// One entry of the resource manager's cache: the loaded asset, or nothing for a load that found
// nothing (remembered so that it is not asked for again). Assets are a TextAsset or an AudioClip
// (owned by the cache) or an object template (an engine::GameObject kept by the resource
// manager's object).
#include <any>
#include <memory>
#include <type_traits>

#include "engine/GameObject.h"

struct ResItem {
    std::any asset;

    // The asset if it is a T, else null.
    template <class T>
    T* As() const {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            auto* obj = std::any_cast<engine::GameObject*>(&asset);
            return obj && engine::GameObject::IsAlive(*obj) ? *obj : nullptr;
        } else {
            auto* p = std::any_cast<std::shared_ptr<T>>(&asset);
            return p ? p->get() : nullptr;
        }
    }
};
