#pragma once
// The one owner of a window while it is hidden, and its way back from the stage: the stage owns
// the window while it shows, the slot owns it otherwise, and get() finds it either way (null
// only when the slot is empty or the stage destroyed the window it owned).
//
//   gui::WindowSlot<MyWindow> slot(std::make_unique<MyWindow>());
//   slot->Show();            // the stage takes it
//   slot->HideImmediately(); // back in the slot
//
// Destroying (or resetting) the slot destroys its window, taking it off the stage first.
#include <memory>
#include <utility>

#include "gui/Window.h"

namespace gui {

template <class T>
class WindowSlot final : public Window::Keeper {
  public:
    WindowSlot() = default;
    explicit WindowSlot(std::unique_ptr<T> window) { reset(std::move(window)); }
    WindowSlot(WindowSlot&& other) noexcept { *this = std::move(other); }
    WindowSlot& operator=(WindowSlot&& other) noexcept {
        if (this == &other)
            return *this;
        reset();
        _window = std::exchange(other._window, nullptr);
        _idle = std::move(other._idle);
        if (_window)
            _window->SetKeeper(this);
        return *this;
    }
    ~WindowSlot() { reset(); }

    T* get() const { return _window; }
    T* operator->() const { return _window; }
    explicit operator bool() const { return _window != nullptr; }

    // Destroys the window held and holds `window` instead.
    void reset(std::unique_ptr<T> window = nullptr) {
        if (_window) {
            _window->SetKeeper(nullptr);
            std::unique_ptr<T> old = _idle ? std::move(_idle) : OffStage();
            _window = nullptr;
        }
        _idle = std::move(window);
        _window = _idle.get();
        if (_window)
            _window->SetKeeper(this);
    }

    std::unique_ptr<Window> Lend() override { return std::move(_idle); }
    void TakeBack() override {
        if (!_idle)
            _idle = OffStage();
    }
    void Forget() override { _window = nullptr; }

  private:
    std::unique_ptr<T> OffStage() {
        Node* stage = _window->parent();
        return stage ? stage->RemoveChild(_window) : nullptr;
    }

    T* _window = nullptr;
    std::unique_ptr<T> _idle;  // held here while hidden
};

}  // namespace gui
