#pragma once
// Threads with an owner and a stop token, for every build.
//
//   engine::jthread worker([](engine::stop_token stop) { while (!stop.stop_requested()) ...; });
//   // the destructor asks the work to stop and joins it
//
// Desktop builds use the standard library's std::jthread. The browser build has neither threads
// nor <stop_token>: there a jthread runs its work to the end on the caller's thread, in its
// constructor, with a token that is asked to stop only through its own source. Work that waits
// for more work (a loop on a condition variable) must not start a jthread in that build.
#include <version>

#if defined(__cpp_lib_jthread)
#include <stop_token>
#include <thread>

namespace engine {
using std::jthread;
using std::stop_source;
using std::stop_token;
}  // namespace engine

#else
#include <atomic>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class stop_token {
  public:
    stop_token() = default;
    bool stop_requested() const noexcept { return _flag && _flag->load(); }
    bool stop_possible() const noexcept { return _flag != nullptr; }

  private:
    friend class stop_source;
    explicit stop_token(std::shared_ptr<std::atomic<bool> > flag) : _flag(std::move(flag)) {}
    std::shared_ptr<std::atomic<bool> > _flag;
};

class stop_source {
  public:
    stop_source() : _flag(std::make_shared<std::atomic<bool> >(false)) {}
    stop_token get_token() const noexcept { return stop_token(_flag); }
    bool request_stop() noexcept { return !_flag->exchange(true); }
    bool stop_requested() const noexcept { return _flag->load(); }

  private:
    std::shared_ptr<std::atomic<bool> > _flag;
};

class jthread {
  public:
    jthread() noexcept = default;
    template <class F, class... Args>
    explicit jthread(F&& f, Args&&... args) {
        if constexpr (std::is_invocable_v<F, stop_token, Args...>)
            std::invoke(std::forward<F>(f), _source.get_token(), std::forward<Args>(args)...);
        else
            std::invoke(std::forward<F>(f), std::forward<Args>(args)...);
    }
    bool joinable() const noexcept { return false; }  // the work ended in the constructor
    void join() {}
    void detach() {}
    bool request_stop() noexcept { return _source.request_stop(); }
    stop_token get_stop_token() const noexcept { return _source.get_token(); }
    stop_source get_stop_source() const noexcept { return _source; }

  private:
    stop_source _source;
};

}  // namespace engine
#endif
