// Pointing a by-name callee (port_named) at a recording function for a test, and back.
#pragma once
#include "port/runtime/call_by_name.h"
#include "port/runtime/direct_routine.h"
#include "port/runtime/routine_pointer.h"
#include "port/runtime/slot_call.h"

namespace port_test {

template <typename Fn, typename F>
inline void bind(port_named<Fn>& callee, F* recorder) {
  callee.slot = port_slot_of(recorder);
  callee.looked_up = true;
}

// Back to the lookup by name (a hole while the callee is not built).
template <typename Fn>
inline void unbind(port_named<Fn>& callee) {
  callee.slot = 0;
  callee.looked_up = false;
}

// The same for a built routine called through its pointer.
template <typename Fn, typename F>
inline void bind(port_routine<Fn>& callee, F* recorder) {
  callee.fn = recorder;
}
template <typename Fn>
inline void unbind(port_routine<Fn>& callee) {
  callee.fn = callee.real;
}

// The same for a routine of the runtime called directly.
template <typename Fn, Fn& Real, typename F>
inline void bind(port_direct<Fn, Real>& callee, F* recorder) {
  callee.stand_in = recorder;
}
template <typename Fn, Fn& Real>
inline void unbind(port_direct<Fn, Real>& callee) {
  callee.stand_in = nullptr;
}

// A binding for the length of a scope.
template <typename Fn>
struct bound {
  port_named<Fn>* named = nullptr;
  port_routine<Fn>* routine = nullptr;
  template <typename F>
  bound(port_named<Fn>& c, F* recorder) : named(&c) {
    bind(c, recorder);
  }
  template <typename F>
  bound(port_routine<Fn>& c, F* recorder) : routine(&c) {
    bind(c, recorder);
  }
  ~bound() {
    if (named != nullptr) unbind(*named);
    if (routine != nullptr) unbind(*routine);
  }
  bound(const bound&) = delete;
  bound& operator=(const bound&) = delete;
};

}  // namespace port_test
