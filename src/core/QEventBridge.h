#pragma once
// Joins one target to its callbacks for one event name. Each kind of callback (without data,
// with data) keeps an ordered invocation list without duplicates: adding a callback that is
// already there moves it to the end.
//
// The lists are immutable snapshots replaced on every change, so a delivery that is running
// keeps calling the list it started with while listeners add or remove callbacks.
// Clear() empties the bridge for good: a cleared bridge calls nothing.
#include <any>
#include <memory>
#include <vector>

#include "core/QEventCallback.h"

namespace QCore {

class QEventBridge {
  public:
    explicit QEventBridge(const void* target) : _target(target) {}

    const void* target() const { return _target; }
    void Add(QEventCallback0 callback);
    void Add(QEventCallback1 callback);
    // Callbacks without data, then callbacks with data (given an empty argument).
    void Dispatch() const;
    // Callbacks without data, then callbacks with data (given `data`).
    void Dispatch(const std::any& data) const;
    void Clear();

  private:
    template <class C>
    using List = std::shared_ptr<const std::vector<C>>;

    const void* _target = nullptr;
    List<QEventCallback0> _callback0;
    List<QEventCallback1> _callback1;
};

}  // namespace QCore
