#include "core/QEventBridge.h"

#include <algorithm>

namespace QCore {

namespace {

// A new list: `current` without `callback` (by key), then `callback` at the end.
template <class C>
std::shared_ptr<const std::vector<C>> Appended(const std::shared_ptr<const std::vector<C>>& current,
                                               C callback) {
    auto next = std::make_shared<std::vector<C>>();
    if (current) {
        next->reserve(current->size() + 1);
        std::copy_if(current->begin(), current->end(), std::back_inserter(*next),
                     [&](const C& c) { return !(c.key() == callback.key()); });
    }
    next->push_back(std::move(callback));
    return next;
}

}  // namespace

void QEventBridge::Add(QEventCallback0 callback) {
    if (callback)
        _callback0 = Appended(_callback0, std::move(callback));
}

void QEventBridge::Add(QEventCallback1 callback) {
    if (callback)
        _callback1 = Appended(_callback1, std::move(callback));
}

void QEventBridge::Dispatch() const {
    Dispatch(std::any());
}

void QEventBridge::Dispatch(const std::any& data) const {
    // Copies keep the lists alive if a callback clears this bridge or replaces them.
    if (auto list = _callback0)
        for (const auto& cb : *list) cb();
    if (auto list = _callback1)
        for (const auto& cb : *list) cb(data);
}

void QEventBridge::Clear() {
    _target = nullptr;
    _callback0.reset();
    _callback1.reset();
}

}  // namespace QCore
