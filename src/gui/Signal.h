#pragma once
// A list of listeners: Add returns an id for Remove; Call invokes them in the order they were
// added. Listeners may add or remove listeners (even themselves) while being called.
#include <functional>
#include <utility>
#include <vector>

namespace gui {

template <class... Args>
class Signal {
  public:
    using Fn = std::function<void(Args...)>;

    int Add(Fn fn) {
        _slots.push_back({++_nextId, std::move(fn)});
        return _nextId;
    }
    void Remove(int id) {
        for (auto& slot : _slots) {
            if (slot.id == id)
                slot.fn = nullptr;
        }
        Compact();
    }
    void Clear() {
        for (auto& slot : _slots) slot.fn = nullptr;
        Compact();
    }
    bool empty() const { return _slots.empty(); }
    void Call(Args... args) {
        ++_depth;
        const size_t count = _slots.size();
        for (size_t i = 0; i < count && i < _slots.size(); ++i) {
            if (_slots[i].fn) {
                Fn fn = _slots[i].fn;  // a listener may clear the signal while it runs
                fn(args...);
            }
        }
        --_depth;
        Compact();
    }

  private:
    struct Slot {
        int id;
        Fn fn;
    };
    void Compact() {
        if (_depth > 0)
            return;
        std::erase_if(_slots, [](const Slot& s) { return !s.fn; });
    }
    std::vector<Slot> _slots;
    int _nextId = 0;
    int _depth = 0;
};

}  // namespace gui
