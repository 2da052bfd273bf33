#pragma once
// Marks an object made by a QPool with the path of its pool, so that whoever holds the object
// can give it back: pool.Recovery(obj->GetComponent<QPoolable>()).
#include <memory>
#include <string>

#include "engine/Behaviour.h"

namespace QCore {

class QPoolable : public engine::Behaviour {
  public:
    explicit QPoolable(std::string path = {}) : path(std::move(path)) {}
    std::unique_ptr<engine::Behaviour> Clone() const override {
        return std::make_unique<QPoolable>(path);
    }

    std::string path;
};

}  // namespace QCore
