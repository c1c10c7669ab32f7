#pragma once
// The coroutine support types under one name, plat::co. The browser build's standard library
// still keeps them in <experimental/coroutine>, which its compiler accepts for C++20 coroutines.
#if __has_include(<coroutine>)
#include <coroutine>
namespace plat::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
} // namespace plat::co
#else
#include <experimental/coroutine>
namespace plat::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
} // namespace plat::co
#endif
