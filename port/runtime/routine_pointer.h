// A built routine called through a pointer that a test may point at a recording version;
// `real` puts it back. Used where tests check the order of calls into other areas.
#pragma once

template <typename F>
struct port_routine;
template <typename R, typename... A>
struct port_routine<R(A...)> {
  R (*fn)(A...);
  R (*const real)(A...);
  R operator()(A... a) const { return fn(a...); }
};
