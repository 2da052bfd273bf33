#pragma once
// The coroutine library's types under one name: the standard header where the library has it,
// else its pre-standard form (the browser build's libc++ has only <experimental/coroutine>).
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
