// A synchronized call: the script thread hands a routine to the interface
// thread and waits until it has run; its result comes back to the caller.
#pragma once
#include <type_traits>
#include <utility>

#include "base/Host.h"

namespace orvix::script {

template <class F>
auto OnInterface(F&& Fn) -> decltype(Fn()) {
  using R = decltype(Fn());
  if constexpr (std::is_void_v<R>) {
    Host().RunOnInterfaceThread([&Fn] { Fn(); });
  } else {
    R Result{};
    Host().RunOnInterfaceThread([&Fn, &Result] { Result = Fn(); });
    return Result;
  }
}

}  // namespace orvix::script
