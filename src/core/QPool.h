#pragma once
// A pool of objects copied from one object template, keyed by the template's resource path.
// Get() hands out the oldest idle object (made active, still under the pool's root; the caller
// places it) or, when none is idle, a fresh copy of the template named after the path's last
// segment and marked with a QPoolable. Recovery() takes an object back: it goes to the end of
// the idle list, under the root, inactive.
//
//   QPool pool("prefab/audio/AudioSource", tpl, resMgrObject);
//   engine::GameObject* obj = pool.Get();
//   pool.Recovery(obj->GetComponent<QPoolable>());
#include <deque>
#include <string>

#include "core/QPoolable.h"
#include "engine/GameObject.h"

namespace QCore {

class QPool {
  public:
    // Throws std::invalid_argument when `tpl` is null. `parent` (may be null) holds the root.
    QPool(std::string path, engine::GameObject* tpl, engine::GameObject* parent);

    engine::GameObject* Get();
    void Recovery(QPoolable* target);

    std::string path;
    std::string name;                           // last "/"-separated segment of path
    engine::GameObject* template_ = nullptr;    // what new objects are copied from
    engine::GameObject* root = nullptr;         // parks the idle objects; named path
    std::deque<engine::GameObject*> avaliable;  // idle objects, oldest first

  private:
    engine::GameObject* NewCopy() const;
};

}  // namespace QCore
