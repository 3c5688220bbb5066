#pragma once
// The coroutine library under one name: the browser build's libc++ still keeps it in
// <experimental/coroutine>.
#if __has_include(<coroutine>) && !defined(__EMSCRIPTEN__)
#include <coroutine>
namespace hb::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace hb::coro
#else
#include <experimental/coroutine>
namespace hb::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace hb::coro
#endif
