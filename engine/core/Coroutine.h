#pragma once

// The coroutine library types under one name. libc++ before 14 (the browser toolchain's,
// older Android NDKs) has them only in <experimental/coroutine>.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_never;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_never;
}  // namespace engine::coro
#endif
