#pragma once
// Callbacks of the event bus. A callback carries a key (the object it is bound to and the
// member function) next to its std::function, so that registering the same function on the
// same object again is recognised as the same callback.
//
//   QEventCallback1::Bind(this, &MainUI::RefreshLock)   // void MainUI::RefreshLock(const
//   std::any&) QEventCallback0::Bind(this, &MainUI::OnBack)        // void MainUI::OnBack()
//   QEventCallback0(key, [] { ... })                    // a free function with a key of its own
#include <any>
#include <cstring>
#include <functional>
#include <string>

namespace QCore {

// Identity of a callback: the bound object and the bytes of the member-function pointer.
struct QCallbackKey {
    const void* object = nullptr;
    std::string function;
    bool operator==(const QCallbackKey&) const = default;

    template <class F>
    static QCallbackKey Of(const void* object, F fn) {
        QCallbackKey k;
        k.object = object;
        k.function.assign(reinterpret_cast<const char*>(&fn), sizeof(F));
        return k;
    }
};

class QEventCallback0 {
  public:
    QEventCallback0() = default;
    QEventCallback0(QCallbackKey key, std::function<void()> fn)
        : _key(std::move(key)), _fn(std::move(fn)) {}
    template <class T>
    static QEventCallback0 Bind(T* obj, void (T::*method)()) {
        return {QCallbackKey::Of(obj, method), [obj, method] { (obj->*method)(); }};
    }
    const QCallbackKey& key() const { return _key; }
    explicit operator bool() const { return static_cast<bool>(_fn); }
    void operator()() const { _fn(); }

  private:
    QCallbackKey _key;
    std::function<void()> _fn;
};

class QEventCallback1 {
  public:
    QEventCallback1() = default;
    QEventCallback1(QCallbackKey key, std::function<void(const std::any&)> fn)
        : _key(std::move(key)), _fn(std::move(fn)) {}
    template <class T>
    static QEventCallback1 Bind(T* obj, void (T::*method)(const std::any&)) {
        return {QCallbackKey::Of(obj, method),
                [obj, method](const std::any& d) { (obj->*method)(d); }};
    }
    const QCallbackKey& key() const { return _key; }
    explicit operator bool() const { return static_cast<bool>(_fn); }
    void operator()(const std::any& data) const { _fn(data); }

  private:
    QCallbackKey _key;
    std::function<void(const std::any&)> _fn;
};

}  // namespace QCore
